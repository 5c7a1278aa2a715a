// The type-ahead of the catalogue lists on a clock moved by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogue/type_ahead.h"
#include "support/manual_timer.h"

namespace {

using test_timers::TManualClock;

// Drives the type-ahead with a clock that moves only when a test advances it, so pauses are exact
// and no test waits. Each key goes to KeyPress, which returns the row to select and starts the
// pause of 1500 ms anew. When the pause runs out, the type-ahead empties and hides its field and
// then calls the end action. TList stands in for the window and records both callbacks for the
// tests to check.
constexpr std::uint32_t Delay = 1500;

// One list's type-ahead with what the window would do: select the returned row, mirror the
// field, and on the end run the action on the row selected then.
struct TList {
    // Both callbacks hold this object's address, so a TList must stay where it was built. The
    // field callback reads typeAhead itself, which is why it can record the text and visibility as
    // they are at that moment.
    explicit TList(TManualClock& clock, std::vector<std::string> items)
        : timer(std::make_unique<TManualClock::TManualTimer>(clock)), items(std::move(items)),
          typeAhead(*timer, [this] { fieldChanges.push_back({typeAhead.Text(), typeAhead.FieldVisible()}); },
                    [this] { ended.push_back(selected); })
    {
        // The interval has to be set before the first key, whose pause already depends on it.
        timer->SetInterval(Delay);
    }

    // Takes char32_t keys so that an accented letter is one key press. Each key's row replaces the
    // previous one, and only the row after the last key remains.
    void Type(const std::u32string& keys)
    {
        for (char32_t key : keys) selected = typeAhead.KeyPress(key, items);
    }

    std::unique_ptr<TTimer> timer;
    std::vector<std::string> items;
    int selected = -1;
    std::vector<int> ended;  // the selected row at each end
    std::vector<std::pair<std::string, bool>> fieldChanges;
    // Declared last because it is built on *timer and its callbacks use the members above; it is
    // therefore constructed after them and destroyed before them.
    TTypeAhead typeAhead;
};

// The row numbers in the tests are positions in this list. "Černá" at 4 and "čedič" at 5 differ in
// the case of their first letter, which shows that accented letters are matched by case, unlike a
// to z.
const std::vector<std::string> Shades = {"Bílá", "Jarní zelená", "Jarní žlutá", "Jasmín", "Černá", "čedič",
                                         "Zelená", "Žlutá"};

}  // namespace

TEST(TypeAhead, SelectsTheFirstItemBeginningWithTheTypedText)
{
    // A text that matches nothing gives row 0, not -1; only an empty list gives -1. Backspace
    // searches again with the shorter text: "jas" is at row 3, and "ja" goes back to row 1.
    struct Case {
        const char* what;
        std::vector<std::string> items;
        std::u32string keys;
        int row;
        std::string text;
    } cases[] = {
        {"letters a to z in any case", Shades, U"jAR", 1, "jAR"},
        {"the typed text grows", Shades, U"jarní ž", 2, "jarní ž"},
        {"a hit at row 0 ends the scan", {"Zelená", "Zelená tmavá", "zelená"}, U"zel", 0, "zel"},
        {"the last item is found", Shades, U"Žl", 7, "Žl"},
        {"an upper-case accented letter matches only itself", Shades, U"Č", 4, "Č"},
        {"a lower-case č finds no item with Č", {"Bílá", "Černá"}, U"č", 0, "č"},
        {"a lower-case č finds its own case", Shades, U"č", 5, "č"},
        {"nothing begins with the text", Shades, U"xyz", 0, "xyz"},
        {"Backspace drops the last character", Shades, U"jas\b", 1, "ja"},
        {"Backspace drops a whole accented character", Shades, U"Žlž\b", 7, "Žl"},
        {"Backspace that empties the field", Shades, U"j\b", 0, ""},
        {"Backspace on an empty field", Shades, U"\b\b", 0, ""},
        {"Enter counts as a typed character", Shades, U"Bí\r", 0, "Bí\r"},
        {"Escape counts as a typed character", Shades, U"Ja\x1b", 0, "Ja\x1b"},
        {"an empty list selects nothing", {}, U"ab", -1, "ab"},
    };
    for (const Case& c : cases) {
        TManualClock clock;
        TList list(clock, c.items);
        list.Type(c.keys);
        EXPECT_EQ(list.selected, c.row) << c.what;
        EXPECT_EQ(list.typeAhead.Text(), c.text) << c.what;
        // The field stays visible even when Backspace has emptied it, because only the end of the
        // pause hides it.
        EXPECT_TRUE(list.typeAhead.FieldVisible()) << c.what;
    }
}

TEST(TypeAhead, EndsOnceAPauseAfterTheLastKeyAndActsOnTheRowSelectedThen)
{
    TManualClock clock;
    TList list(clock, Shades);
    list.Type(U"j");
    clock.Advance(700);
    list.Type(U"a");
    clock.Advance(700);
    list.Type(U"r");  // at 1400 ms: the first key's pause would have ended at 1500
    // The last key came at 1400 ms, so the end is due at 2900 ms and this stops at 2899.
    clock.Advance(Delay - 1);
    EXPECT_TRUE(list.ended.empty());
    EXPECT_EQ(list.typeAhead.Text(), "jar");

    // Changed without a key press, so the pause keeps running and the end action must see row 6
    // rather than the typed row 1.
    list.selected = 6;  // a click on another row before the end
    clock.Advance(1);
    EXPECT_EQ(list.ended, std::vector<int>{6});
    EXPECT_EQ(list.typeAhead.Text(), "");
    EXPECT_FALSE(list.typeAhead.FieldVisible());
    // The field was hidden and emptied before the end action ran.
    ASSERT_FALSE(list.fieldChanges.empty());
    EXPECT_EQ(list.fieldChanges.back(), std::make_pair(std::string(), false));

    clock.Advance(10 * Delay);
    EXPECT_EQ(list.ended.size(), 1u) << "the timer stopped at the end";
    EXPECT_FALSE(list.timer->Enabled());

    list.Type(U"z");  // a new type-ahead starts from an empty text
    EXPECT_EQ(list.typeAhead.Text(), "z");
    // A plain "z" matches "Zelená" at row 6 but not "Žlutá", so the second end records 6 again.
    EXPECT_EQ(list.selected, 6);
    clock.Advance(Delay);
    EXPECT_EQ(list.ended, (std::vector<int>{6, 6}));
}

TEST(TypeAhead, NoEndBeforeTheFirstKeyAndTheTwoListsRunApart)
{
    TManualClock clock;
    // The two lists share the clock, but each has its own timer and text.
    TList fanDecks(clock, {"Jaro", "Podzim", "Zima"});
    TList shades(clock, Shades);
    clock.Advance(60'000);
    EXPECT_TRUE(fanDecks.ended.empty());
    EXPECT_TRUE(shades.ended.empty());

    fanDecks.Type(U"zi");
    clock.Advance(1000);
    shades.Type(U"b");
    // Now 1500 ms have passed since the last fan-deck key but only 500 since the shade key, so one
    // list ends while the other still holds its text.
    clock.Advance(500);
    EXPECT_EQ(fanDecks.ended, std::vector<int>{2});
    EXPECT_TRUE(shades.ended.empty());
    EXPECT_EQ(shades.typeAhead.Text(), "b");
    clock.Advance(1000);
    EXPECT_EQ(shades.ended, std::vector<int>{0});
}

TEST(TypeAhead, AnEmptyListEndsWithNothingSelected)
{
    TManualClock clock;
    TList list(clock, {});
    list.Type(U"a");
    clock.Advance(Delay);
    // The end action runs even without a row to act on, and has to cope with -1.
    EXPECT_EQ(list.ended, std::vector<int>{-1});
}
