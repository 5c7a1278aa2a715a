/*
 * Nests two TListGrowth scopes on one list in a shown window and counts the viewport's paint
 * events, to check that updates stay off until the outer scope ends and painting works again
 * afterwards.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include "catalogue/windows/list_growth.h"
#include "platform/list_box.h"

namespace {

struct TPaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Counts only; returning false lets the event go on to the viewport.
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

}  // namespace

TEST(ListGrowth, AListThatGrewRepaintsAgainAndAnInnerGrowthLeavesItToTheOuterOne)
{
    QWidget window;
    window.resize(216, 300);
    TListBox list(&window);
    list.setGeometry(0, 0, 216, 188);
    TPaintCounter counter;
    list.viewport()->installEventFilter(&counter);
    window.show();
    QCoreApplication::processEvents();
    {
        TListGrowth outer(list);
        list.Add("a");
        outer.Grew();
        QCoreApplication::processEvents();
        {
            TListGrowth inner(list);  // a load run between two rows of the outer one
            list.Add("b");
            inner.Grew();
        }
        // The inner scope has ended by now, but it must not switch updates back on while the outer
        // one is still open.
        EXPECT_FALSE(list.updatesEnabled());
        EXPECT_FALSE(list.viewport()->updatesEnabled());
    }
    EXPECT_TRUE(list.updatesEnabled());
    QCoreApplication::processEvents();
    const int afterGrowth = counter.paints;
    EXPECT_GE(afterGrowth, 1);
    list.Add("c");
    QCoreApplication::processEvents();
    EXPECT_GT(counter.paints, afterGrowth);
}
