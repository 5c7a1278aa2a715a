/*
 * Collects typed characters into a text and finds the first item that begins with it. Each
 * KeyPress updates the text, makes the field visible, looks for a hit and restarts the timer; when
 * the timer fires, End clears the text and hides the field. The timer's handler holds this
 * object's address, so the object must not move or go away while the timer can still fire.
 */
#include "catalogue/type_ahead.h"

namespace {

// "č", U+010D, takes the two-byte branch and becomes C4 8D.
void AppendUtf8(std::string& text, char32_t c)
{
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | (c >> 6));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (c >> 18));
        text += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Drops the last character, all of its bytes.
void DropLastCharacter(std::string& text)
{
    // Continuation bytes have the top bits 10, so for "č" 8D is dropped, then C4, and the loop
    // stops. An empty text stays empty.
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((byte & 0xC0) != 0x80) break;  // the character's first byte
    }
}

// Bytes of multi-byte characters pass unchanged, so "č" and "Č" stay different.
char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Whether the item, upper-cased, begins with the upper-cased text.
bool BeginsWith(std::string_view item, std::string_view upperText)
{
    if (item.size() < upperText.size()) return false;
    for (std::size_t i = 0; i < upperText.size(); ++i)
        if (UpperAscii(item[i]) != upperText[i]) return false;
    return true;
}

}  // namespace

std::string UpperAsciiLetters(std::string_view Utf8)
{
    std::string upper(Utf8);
    for (char& c : upper) c = UpperAscii(c);
    return upper;
}

int TypeAheadHit(std::string_view Text, const std::vector<std::string>& Items)
{
    if (Items.empty()) return -1;
    const std::string wanted = UpperAsciiLetters(Text);
    // 0 is returned for an empty text and for no match as well as for a hit on the first item; -1
    // means an empty list.
    if (wanted.empty()) return 0;
    for (std::size_t i = 0; i < Items.size(); ++i)
        if (BeginsWith(Items[i], wanted)) return static_cast<int>(i);
    return 0;
}

TTypeAhead::TTypeAhead(TTimer& Timer, std::function<void()> FieldChanged, std::function<void()> EndAction)
    : timer_(Timer), fieldChanged_(std::move(FieldChanged)), endAction_(std::move(EndAction))
{
    timer_.SetEnabled(false);
    timer_.OnTimer = [this] { End(); };
}

int TTypeAhead::KeyPress(char32_t Key, const std::vector<std::string>& Items)
{
    if (Key == Backspace) DropLastCharacter(text_);
    else AppendUtf8(text_, Key);
    visible_ = true;
    // Called once text and visibility are set, so the callback finds the new state.
    if (fieldChanged_) fieldChanged_();
    const int hit = TypeAheadHit(text_, Items);
    // Off and on again starts the interval anew, so it runs from the latest key.
    timer_.SetEnabled(false);
    timer_.SetEnabled(true);
    return hit;
}

void TTypeAhead::End()
{
    text_.clear();
    visible_ = false;
    if (fieldChanged_) fieldChanged_();
    // Stopped so that it does not fire again before the next key. The end action comes last, when
    // the text is already cleared.
    timer_.SetEnabled(false);
    if (endAction_) endAction_();
}
