/*
 * Drives a picture button through scripted hover, leave and pressed-state changes and checks which
 * picture it ends up showing. The state table builds a fresh StoredButton for each row, feeds it
 * the row's events through Send and compares the result with Expected, so the rows share no state.
 * Other tests look at a new button's defaults, the moment the leave handler runs, painting without
 * the event loop, real clicks through a window, and the search by name. The four source pictures
 * differ in colour and size, so a wrong picture shows up in the pixels as well as in the widget's
 * size.
 */
#include "controls/vintor_image.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <string>
#include <vector>

namespace {

// Solid pictures of distinct sizes, so both the shown pixels and the auto size tell them apart.
QImage Solid(QColor color, int width, int height)
{
    // The format matters: QImage equality also compares formats, so a picture grabbed from the
    // screen has to be converted to RGB888 before it can match.
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(color);
    return image;
}
// Built before main creates the application object, which QImage allows and QPixmap would not.
const QImage kNormal = Solid(Qt::red, 4, 3);
const QImage kOver = Solid(Qt::green, 5, 4);
const QImage kFixed = Solid(Qt::blue, 6, 5);
const QImage kOverNew = Solid(Qt::yellow, 7, 6);

// Only Move and Leave are mouse events. PressOn and PressOff set the fixed-picture flag directly,
// and the last three rewrite properties in the middle of a sequence.
enum class Ev { Move, Leave, PressOn, PressOff, OverChangeOff, WriteOver, WriteNormal };
enum class Shown { Empty, Normal, Over, Fixed, OverNew };

const QImage& Expected(Shown shown)
{
    // Static because the function returns a reference; a null image compares equal to another null
    // image, which is how the Empty row passes.
    static const QImage empty;
    switch (shown) {
    case Shown::Normal: return kNormal;
    case Shown::Over: return kOver;
    case Shown::Fixed: return kFixed;
    case Shown::OverNew: return kOverNew;
    case Shown::Empty: break;
    }
    return empty;
}

// Delivers one event synchronously, so its effect on the button is complete when the call returns
// and neither a shown window nor an event loop is needed.
void Send(TVintorImage& button, Ev ev)
{
    switch (ev) {
    case Ev::Move: {
        // Point (1, 1) lies inside even the smallest picture, 4 x 3. No button is held, as for a
        // plain hover.
        QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), button.mapToGlobal(QPointF(1, 1)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&button, &move);
        break;
    }
    case Ev::Leave: {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&button, &leave);
        break;
    }
    case Ev::PressOn: button.SetShowFixedPicture(true); break;
    case Ev::PressOff: button.SetShowFixedPicture(false); break;
    case Ev::OverChangeOff: button.SetOverChange(false); break;
    case Ev::WriteOver: button.SetOverPicture(kOverNew); break;
    // Writes the yellow picture, not a new normal one, so that a button which wrongly repainted
    // would differ from kNormal.
    case Ev::WriteNormal: button.SetNormalPicture(kOverNew); break;
    }
}

// A button as the windows store it: auto size, hover swapping on, normal picture shown.
struct StoredButton {
    // The button has to come out showing kNormal at 4 x 3, because table rows with no shows still
    // compare its size with that picture. Without withFixed the fixed picture stays null.
    explicit StoredButton(bool overChange = true, bool withFixed = true)
    {
        button.SetNormalPicture(kNormal);
        button.SetOverPicture(kOver);
        if (withFixed) button.SetFixedPicture(kFixed);
        button.SetAutoSize(true);
        button.SetPicture(kNormal);
        button.SetOverChange(overChange);
        // Captures this, so the handler is valid only as long as this object stays where it is. A
        // test may replace the handler, and then leaves no longer counts.
        button.OnMouseLeave = [this](TVintorImage* sender) {
            EXPECT_EQ(sender, &button);
            ++leaves;
        };
    }
    TVintorImage button;
    int leaves = 0;
};

struct StateCase {
    const char* name;
    bool overChange;
    bool withFixed;
    std::vector<Ev> events;
    Shown shown;
    int shows;  // pictures put up by the events
    // What MouseInside() reports at the end, which is not simply whether the mouse is over the
    // button: a first move that arrives while pressed, or with hover swapping off, leaves it
    // false.
    bool inside;
    // Calls of the leave handler, which are expected even when hover swapping is off.
    int leaves;
};

// To follow the longest row: Move shows hover (1), PressOn fixed (2), PressOff normal (3), the
// next Move nothing because the mouse still counts as inside, Leave shows normal again (4) and the
// last Move hover (5).
const StateCase kStateCases[] = {
    {"first move shows hover", true, true, {Ev::Move}, Shown::Over, 1, true, 0},
    {"later moves paint nothing", true, true, {Ev::Move, Ev::Move, Ev::Move}, Shown::Over, 1, true, 0},
    {"leave brings normal back", true, true, {Ev::Move, Ev::Leave}, Shown::Normal, 2, false, 1},
    {"leave without a move still shows normal", true, true, {Ev::Leave}, Shown::Normal, 1, false, 1},
    {"hover comes back after leaving", true, true, {Ev::Move, Ev::Leave, Ev::Move}, Shown::Over, 3, true, 1},
    {"pressing over hover shows fixed, leaving keeps it", true, true,
     {Ev::Move, Ev::PressOn, Ev::Leave}, Shown::Fixed, 2, false, 1},
    {"moves while pressed change nothing", true, true, {Ev::PressOn, Ev::Move, Ev::Move},
     Shown::Fixed, 1, false, 0},
    {"released under the resting mouse shows normal, hover waits for a new entry", true, true,
     {Ev::Move, Ev::PressOn, Ev::PressOff, Ev::Move}, Shown::Normal, 3, true, 0},
    {"after leaving and coming back the hover returns", true, true,
     {Ev::Move, Ev::PressOn, Ev::PressOff, Ev::Move, Ev::Leave, Ev::Move}, Shown::Over, 5, true, 1},
    {"mouse came on while pressed: the next move after release hovers", true, true,
     {Ev::PressOn, Ev::Move, Ev::PressOff, Ev::Move}, Shown::Over, 3, true, 0},
    {"releasing a released button paints nothing", true, true, {Ev::PressOff}, Shown::Normal, 0, false, 0},
    {"pressing a pressed button paints nothing", true, true, {Ev::PressOn, Ev::PressOn}, Shown::Fixed, 1, false, 0},
    {"without hover swapping moves and leaves change nothing", false, true,
     {Ev::Move, Ev::Leave, Ev::Move}, Shown::Normal, 0, false, 1},
    {"hover swapping switched off while hovering keeps the hover", true, true,
     {Ev::Move, Ev::OverChangeOff, Ev::Leave}, Shown::Over, 1, false, 1},
    {"writing the shown source changes nothing on screen", true, true,
     {Ev::Move, Ev::WriteOver}, Shown::Over, 1, true, 0},
    {"a written source shows at the next change", true, true,
     {Ev::Move, Ev::WriteOver, Ev::Leave, Ev::Move}, Shown::OverNew, 3, true, 1},
    {"writing normal while shown changes nothing", true, true, {Ev::WriteNormal}, Shown::Normal, 0, false, 0},
    {"a fixed picture never given shows empty", true, false, {Ev::PressOn}, Shown::Empty, 1, false, 0},
};

TEST(VintorImageTest, StateTable)
{
    for (const StateCase& c : kStateCases) {
        SCOPED_TRACE(c.name);
        StoredButton stored(c.overChange, c.withFixed);
        TVintorImage& button = stored.button;
        // Attached after construction, so the picture put up by StoredButton is not counted.
        QSignalSpy shows(&button, &TVintorImage::pictureShown);
        const QSize sizeBefore = button.size();
        for (Ev ev : c.events) Send(button, ev);

        const QImage& expected = Expected(c.shown);
        EXPECT_EQ(button.Picture(), expected);
        EXPECT_EQ(shows.count(), c.shows);
        EXPECT_EQ(button.MouseInside(), c.inside);
        EXPECT_EQ(stored.leaves, c.leaves);
        // An empty picture leaves the size as it was.
        EXPECT_EQ(button.size(), expected.isNull() ? sizeBefore : expected.size());
    }
}

TEST(VintorImageTest, NewButtonHasAllFlagsOffAndEmptyPictures)
{
    TVintorImage button;
    EXPECT_FALSE(button.OverChange());
    EXPECT_FALSE(button.ShowFixedPicture());
    EXPECT_FALSE(button.AutoSize());
    EXPECT_FALSE(button.MouseInside());
    EXPECT_TRUE(button.NormalPicture().isNull());
    EXPECT_TRUE(button.OverPicture().isNull());
    EXPECT_TRUE(button.FixedPicture().isNull());
    EXPECT_TRUE(button.Picture().isNull());
    // Without tracking Qt sends move events only while a mouse button is held, and hovering would
    // go unnoticed.
    EXPECT_TRUE(button.hasMouseTracking());
}

TEST(VintorImageTest, LeaveHandlerRunsBeforeThePictureChangesBack)
{
    StoredButton stored;
    Send(stored.button, Ev::Move);
    // Both start at values the checks below reject, so a handler that is not called fails the
    // test.
    bool insideSeen = false;
    QImage shownSeen;
    stored.button.OnMouseLeave = [&](TVintorImage* sender) {
        insideSeen = sender->MouseInside();
        shownSeen = sender->Picture();
    };
    Send(stored.button, Ev::Leave);
    EXPECT_TRUE(insideSeen);
    EXPECT_EQ(shownSeen, kOver);
    EXPECT_EQ(stored.button.Picture(), kNormal);
}

// Showing paints at once, without a pass of the event loop, and draws the picture unscaled.
TEST(VintorImageTest, ShowingPaintsAtOnce)
{
    StoredButton stored;
    TVintorImage& button = stored.button;
    button.show();
    // Paint events reach a widget only once its window is exposed; the pending ones are then
    // worked off so that the counter starts from a settled window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    QCoreApplication::processEvents();

    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint) ++paints;
            // Lets the event go on to the button; true would swallow the paint.
            return false;
        }
    } counter;
    button.installEventFilter(&counter);

    button.SetShowFixedPicture(true);
    // No event loop has run since the call, so a repaint that was merely queued would still count
    // 0 here.
    EXPECT_EQ(counter.paints, 1);
    button.SetShowFixedPicture(true);
    EXPECT_EQ(counter.paints, 1);
    // Grabbing renders the widget again and so adds paint events, which is why it follows the last
    // count.
    EXPECT_EQ(button.grab().toImage().convertToFormat(QImage::Format_RGB888), kFixed);
    button.removeEventFilter(&counter);
}

// Clicks go through the window as the window system delivers them, so a fast double click
// arrives as press, release, double click, release.
struct ClickCase {
    const char* name;
    std::function<void(QWindow*)> act;
    int clicks;
};

TEST(VintorImageTest, Clicks)
{
    // The button sits at (10, 10) and is 4 x 3, covering x 10 to 13 and y 10 to 12. The other
    // point is off the button but still inside the 120 x 60 window.
    const QPoint onButton(12, 11);
    const QPoint offButton(100, 50);
    const ClickCase cases[] = {
        {"left click", [&](QWindow* w) { QTest::mouseClick(w, Qt::LeftButton, {}, onButton); }, 1},
        {"right click", [&](QWindow* w) { QTest::mouseClick(w, Qt::RightButton, {}, onButton); }, 0},
        {"fast double click acts once",
         [&](QWindow* w) { QTest::mouseDClick(w, Qt::LeftButton, {}, onButton); }, 1},
        {"two separate clicks act twice",
         [&](QWindow* w) {
             QTest::mouseClick(w, Qt::LeftButton, {}, onButton);
             QTest::mouseClick(w, Qt::LeftButton, {}, onButton);
         },
         2},
        {"released off the button",
         [&](QWindow* w) {
             QTest::mousePress(w, Qt::LeftButton, {}, onButton);
             // Qt sends the release to the widget that took the press, so the button does receive
             // this one and has to judge by its position.
             QTest::mouseRelease(w, Qt::LeftButton, {}, offButton);
         },
         0},
        {"pressed off the button, released on it",
         [&](QWindow* w) {
             // Here the window takes the press and with it the release, even though that happens
             // over the button.
             QTest::mousePress(w, Qt::LeftButton, {}, offButton);
             QTest::mouseRelease(w, Qt::LeftButton, {}, onButton);
         },
         0},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(120, 60);
        StoredButton stored;
        stored.button.setParent(&window);
        stored.button.move(10, 10);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QSignalSpy clicks(&stored.button, &TVintorImage::clicked);
        // The native window handle exists only after the window has been shown.
        c.act(window.windowHandle());
        EXPECT_EQ(clicks.count(), c.clicks);
        // A QWidget deletes its children, but this button is a member of stored and must not be
        // deleted that way.
        stored.button.setParent(nullptr);
    }
}

TEST(VintorImageTest, FindButtonByName)
{
    QWidget form;
    // The button sits one level down, so a search of the form's direct children alone would miss
    // it.
    auto* panel = new QWidget(&form);
    auto* button = new TVintorImage(panel);
    button->setObjectName("VintorImage8");
    auto* label = new QLabel(&form);
    label->setObjectName("VintorImage9");

    EXPECT_EQ(FindButton(&form, "VintorImage8"), button);
    EXPECT_EQ(FindButton(&form, "VintorImage9"), nullptr);  // not a button
    EXPECT_EQ(FindButton(&form, "VintorImage7"), nullptr);
    EXPECT_EQ(FindButton(nullptr, "VintorImage8"), nullptr);
}

}  // namespace
