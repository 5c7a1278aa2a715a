#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest/QTest>
#include <stdexcept>

#include "platform/application.h"
#include "platform/message_box.h"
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
    script.Answer(IDOK);
    TThrowingObject object;
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&object, &event);
    ASSERT_EQ(script.asked.size(), 1u);
    EXPECT_EQ(script.asked[0].caption, QStringLiteral("Zanteva 1.2"));
    EXPECT_EQ(script.asked[0].text, QStringLiteral("Soubor nelze přečíst."));
    EXPECT_EQ(script.asked[0].flags, unsigned(MB_OK | MB_ICONERROR));
}

// The real box, answered by keys: the default button and Escape are chosen by the program, not
// by Qt's own rules.
TEST(MessageBox, DefaultButtonAndEscape)
{
    struct Case {
        unsigned flags;
        int key;
        int result;
    } cases[] = {
        {MB_YESNOCANCEL | MB_ICONQUESTION, Qt::Key_Return, IDYES},
        {MB_YESNOCANCEL | MB_ICONQUESTION, Qt::Key_Escape, IDCANCEL},
        {MB_YESNO | MB_DEFBUTTON2, Qt::Key_Return, IDNO},
        {MB_OK | MB_ICONERROR, Qt::Key_Escape, IDOK},
        {MB_OK | MB_ICONINFORMATION, Qt::Key_Return, IDOK},
    };
    for (const Case& c : cases) {
        QString shownText;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shownText = box->text();
            QTest::keyClick(box, static_cast<Qt::Key>(c.key));
        });
        EXPECT_EQ(ApplicationMessageBox(QStringLiteral("první\ndruhý"), QStringLiteral("Dotaz"), c.flags),
                  c.result)
            << c.flags << " " << c.key;
        EXPECT_EQ(shownText, QStringLiteral("první\ndruhý"));
    }
}

TEST(MessageBox, CzechButtonCaptions)
{
    QStringList captions;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        for (QAbstractButton* b : box->buttons()) captions << b->text();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    ApplicationMessageBox(QStringLiteral("?"), QStringLiteral("Dotaz"), MB_YESNOCANCEL);
    captions.sort();
    EXPECT_EQ(captions, (QStringList{"&Ano", "&Ne", "Storno"}));
}
