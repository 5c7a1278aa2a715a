#pragma once
// The type-ahead of one catalogue list: the characters typed into the list are collected in a
// small field shown over it, each key selects the first item that begins with them, and a pause
// of the timer's interval after the last key hides the field and runs the list's end action on
// the row selected at that moment. Plain C++ over the timer stand-in; the window mirrors the
// field's text and visibility into its edit box and sets the selection that KeyPress returns.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qt/timer.h"

// The text with the letters a to z turned into A to Z; every other character, accented letters
// among them, stays as it is (UTF-8 in, UTF-8 out).
std::string UpperAsciiLetters(std::string_view Utf8);

// The row that a type-ahead text selects: the first item whose upper-cased text begins with the
// upper-cased text; row 0 when the text is empty or no item begins with it; -1 in an empty list.
int TypeAheadHit(std::string_view Text, const std::vector<std::string>& Items);

class TTypeAhead {
public:
    static constexpr char32_t Backspace = 8;

    // The timer belongs to the list; its OnTimer is taken over. FieldChanged runs whenever the
    // field's text or visibility changes, EndAction when a type-ahead ends.
    TTypeAhead(TTimer& Timer, std::function<void()> FieldChanged, std::function<void()> EndAction);
    TTypeAhead(const TTypeAhead&) = delete;
    TTypeAhead& operator=(const TTypeAhead&) = delete;

    // A character key that reached the list (Backspace, Enter and Escape among them): the field
    // changes and shows, the timer starts again, and the result is the row to select (-1: none).
    int KeyPress(char32_t Key, const std::vector<std::string>& Items);

    const std::string& Text() const { return text_; }
    bool FieldVisible() const { return visible_; }

private:
    void End();

    TTimer& timer_;
    std::function<void()> fieldChanged_;
    std::function<void()> endAction_;
    std::string text_;  // UTF-8
    bool visible_ = false;
};
