/*
 * Drives a real list box with synthetic mouse and key events and checks which of them reach its
 * handlers. A fixture fills three rows and logs the selected index at each click event, so a test
 * compares the whole sequence, repeats included.
 */
#include <gtest/gtest.h>

#include <QtTest/QTest>

#include "platform/qt/list_box.h"

namespace {

class ListBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Three 20-pixel rows end at y = 60, which leaves empty space below them for a click that
        // hits no row.
        list.resize(120, 100);
        list.SetItemHeight(20);
        for (const char* t : {"Originál", "Fasáda", "Okna"}) list.Add(QString::fromUtf8(t));
        list.OnClick = [this](TListBox* l) { clicks.push_back(l->ItemIndex()); };
        list.show();
    }
    // The middle of row i, in viewport coordinates: row 2 gives (10, 50).
    QPoint Row(int i) { return QPoint(10, i * 20 + 10); }

    TListBox list;
    std::vector<int> clicks;
};

}  // namespace

TEST_F(ListBoxTest, EveryClickOnARowRaisesTheClickEventAndCodeRaisesNone)
{
    list.SetItemIndex(1);
    EXPECT_TRUE(clicks.empty());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, Row(2));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, Row(2));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, QPoint(10, 90));  // below the rows
    EXPECT_EQ(clicks, (std::vector<int>{2, 2}));
}

TEST_F(ListBoxTest, RightPressKeepsTheSelection)
{
    list.SetItemIndex(0);
    std::vector<Qt::MouseButton> presses;
    list.OnMouseDown = [&](TListBox*, Qt::MouseButton b, Qt::KeyboardModifiers, int, int) { presses.push_back(b); };
    QTest::mouseClick(list.viewport(), Qt::RightButton, {}, Row(2));
    EXPECT_EQ(list.ItemIndex(), 0);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(presses, std::vector<Qt::MouseButton>{Qt::RightButton});
}

TEST_F(ListBoxTest, KeyboardChangeOfTheSelectionRaisesTheClickEvent)
{
    list.SetItemIndex(0);
    QTest::keyClick(&list, Qt::Key_Down);
    QTest::keyClick(&list, Qt::Key_End);
    QTest::keyClick(&list, Qt::Key_End);  // no change, no event
    // Left and Right step through the rows as Up and Down do: from 2 to 1, then back.
    QTest::keyClick(&list, Qt::Key_Left);
    QTest::keyClick(&list, Qt::Key_Right);
    EXPECT_EQ(clicks, (std::vector<int>{1, 2, 1, 2}));
}

TEST_F(ListBoxTest, ClearingInsideItsOwnClickHandlerIsSafe)
{
    // Replaces the fixture's logging handler; the clicked row disappears while its click is still
    // being handled.
    list.OnClick = [](TListBox* l) {
        l->Clear();
        l->Add(QStringLiteral("Originál"));
    };
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, Row(2));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list.ItemIndex(), -1);
    // Paints at once, so drawing after the clear is exercised too.
    list.repaint();
}
