/*
 * Checks the owner drawing of a combo box, in its closed field and in its open list. The fixture's
 * callback records each row it is asked to draw and fills it with a colour that tells selected
 * from unselected, so a test can compare both the calls and the pixels.
 */
#include "platform/qt/combo_box.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QtTest/QTest>

namespace {

struct TDrawn {
    int index;
    QRect rect;
    bool selected;
};

class ComboBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        box.resize(175, 22);
        box.SetItemHeight(16);
        box.SetColor(QColor(230, 242, 255));
        for (const char* t : {"Fasádní", "Email", "Lazura"}) box.addItem(QString::fromUtf8(t));
        box.OnDrawItem = [this](TComboBox*, QPainter& p, int index, const QRect& rect, bool selected) {
            drawn.push_back({index, rect, selected});
            p.fillRect(rect, selected ? Qt::red : Qt::darkGreen);
        };
    }

    TComboBox box;
    std::vector<TDrawn> drawn;
};

}  // namespace

TEST_F(ComboBoxTest, TheClosedFieldShowsTheChosenRowSelectedWhileTheBoxHasTheFocus)
{
    struct Case {
        int current;
        bool focus;
        std::vector<int> indices;
        bool selected;
    } cases[] = {
        {1, false, {1}, false},
        {2, true, {2}, true},
        {-1, false, {}, false},  // no choice: only the box's colour
    };
    box.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        box.setCurrentIndex(c.current);
        if (c.focus) {
            box.activateWindow();
            box.setFocus();
            // Focus arrives from the window system through events; grabbing earlier could still
            // show the row unselected.
            ASSERT_TRUE(QTest::qWaitFor([&] { return box.hasFocus(); }));
        } else {
            box.clearFocus();
        }
        // Drops the rows painted while the box was shown or focused; grab then paints
        // synchronously, so the record holds that one painting.
        drawn.clear();
        const QImage field = box.grab().toImage();
        std::vector<int> indices;
        for (const TDrawn& d : drawn) {
            indices.push_back(d.index);
            EXPECT_EQ(d.selected, c.selected);
            EXPECT_TRUE(box.rect().contains(d.rect));
        }
        // With no calls the loop above checks nothing, so this comparison is what catches a row
        // that was not drawn.
        EXPECT_EQ(indices, c.indices);
        // For the 175 x 22 box this is (58, 11), away from the arrow at the right end.
        const QPoint middle(box.width() / 3, box.height() / 2);
        const QColor expected = c.indices.empty() ? QColor(230, 242, 255) : c.selected ? QColor(Qt::red) : QColor(Qt::darkGreen);
        EXPECT_EQ(field.pixelColor(middle), expected);
    }
}

TEST_F(ComboBoxTest, TheDropDownListDrawsEveryRowByItsOwnerAtTheItemHeight)
{
    box.show();
    box.setCurrentIndex(1);
    box.showPopup();
    QAbstractItemView* list = box.view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    drawn.clear();
    list->viewport()->grab();
    std::vector<int> rows;
    for (const TDrawn& d : drawn) {
        rows.push_back(d.index);
        EXPECT_EQ(d.rect.height(), 16);
        EXPECT_EQ(d.selected, d.index == 1) << d.index;
    }
    // Paint order does not matter here, but a missing row or one drawn twice still fails.
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<int>{0, 1, 2}));
    box.hidePopup();
}
