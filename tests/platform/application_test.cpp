/*
 * Checks that an exception thrown inside an event handler ends up as an error box, and that real
 * message boxes return the right result for each key. The first test answers the box through a
 * script; the others open a real modal box, whose call blocks. Their key presses are therefore
 * queued on timers beforehand and run in the box's own event loop.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest/QTest>
#include <stdexcept>

#include "platform/qt/application.h"
#include "platform/qt/message_box.h"
#include "support/modal_script.h"

namespace {

class TThrowingObject : public QObject {
public:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User) throw std::runtime_error("Soubor nelze přečíst.");
        return QObject::event(e);
    }
};

}  // namespace

TEST(Application, ExceptionLeavingAHandlerIsShownAndTheProgramGoesOn)
{
    TModalScript script;
    // The answer must be queued first: the box is asked for inside sendEvent, which is
    // synchronous, so the request is already recorded when it returns.
    script.Answer(IDOK);
    TThrowingObject object;
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&object, &event);
    ASSERT_EQ(script.asked.size(), 1u);
    EXPECT_EQ(script.asked[0].caption, QStringLiteral("Zanteva 1.2"));
    EXPECT_EQ(script.asked[0].text, QStringLiteral("Soubor nelze přečíst."));
    EXPECT_EQ(script.asked[0].flags, unsigned(MB_OK | MB_ICONERROR));
}

// Presses keys in the modal box that the next call shows. A watchdog closes any box left open,
// so a box that ignores its keys fails the test instead of hanging it.
void PressInNextBox(std::vector<int> keys, QString* shownText = nullptr)
{
    ASSERT_FALSE(ModalHook());
    // The timer fires after this helper has returned, hence the copies. The string behind
    // shownText must outlive the box.
    QTimer::singleShot(0, [keys, shownText] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        if (shownText) *shownText = box->text();
        // Checked before each key, since a key may close the box. With Escape then Return on a
        // Yes/No box, Escape leaves it open and Return still arrives.
        for (int key : keys)
            if (QApplication::activeModalWidget() == box) QTest::keyClick(box, static_cast<Qt::Key>(key));
    });
    QTimer::singleShot(5000, [] {
        if (QWidget* left = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "a modal box stayed open";
            left->deleteLater();
        }
    });
}

// The real box, answered by keys: the default button and Escape are chosen by the program, not
// by Qt's own rules.
TEST(MessageBox, DefaultButtonAndEscape)
{
    struct Case {
        unsigned flags;
        std::vector<int> keys;
        int result;
    } cases[] = {
        {MB_YESNOCANCEL | MB_ICONQUESTION, {Qt::Key_Return}, IDYES},
        {MB_YESNOCANCEL | MB_ICONQUESTION, {Qt::Key_Escape}, IDCANCEL},
        {MB_YESNO | MB_DEFBUTTON2, {Qt::Key_Return}, IDNO},
        {MB_YESNO | MB_ICONQUESTION, {Qt::Key_Escape, Qt::Key_Return}, IDYES},  // Escape is no answer
        {MB_OK | MB_ICONERROR, {Qt::Key_Escape}, IDOK},
        {MB_OK | MB_ICONINFORMATION, {Qt::Key_Return}, IDOK},
    };
    for (const Case& c : cases) {
        QString shownText;
        PressInNextBox(c.keys, &shownText);
        EXPECT_EQ(ApplicationMessageBox(QStringLiteral("první\ndruhý"), QStringLiteral("Dotaz"), c.flags),
                  c.result)
            << c.flags << " " << c.keys.front();
        EXPECT_EQ(shownText, QStringLiteral("první\ndruhý"));
    }
}

TEST(MessageBox, CzechButtonCaptions)
{
    QStringList captions;
    // Queued ahead of the timer in PressInNextBox, so the captions are read before Escape closes
    // the box.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            for (QAbstractButton* b : box->buttons()) captions << b->text();
    });
    PressInNextBox({Qt::Key_Escape});
    ApplicationMessageBox(QStringLiteral("?"), QStringLiteral("Dotaz"), MB_YESNOCANCEL);
    // Button order depends on the platform style, so only the set of captions is compared.
    captions.sort();
    EXPECT_EQ(captions, (QStringList{"&Ano", "&Ne", "Storno"}));
}
