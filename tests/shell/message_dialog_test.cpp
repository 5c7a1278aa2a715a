// The catalogue windows' message on the platform's message form, shown for real: the captions,
// the default button and the focus are what the user sees; and as the tests' modal hook sees it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QPointer>
#include <QTimer>
#include <QtTest/QTest>

#include "platform/message_form.h"
#include "shell/main_form.h"
#include "support/modal_script.h"

namespace {

struct TSeen {
    QString title;
    QStringList captions;
    QString defaultButton;
    QString focused;
    bool captionFits = false;  // the form is wider than its caption set in bold
};

// Looks at the form once it is shown, then presses Key on it.
TSeen ShowAndPress(TForm1& form, unsigned Buttons, int DefaultResult, Qt::Key Key, int& result)
{
    TSeen seen;
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog) {
            ADD_FAILURE() << "no form shown";
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<QDialog*>(w); f && f->isVisible()) f->reject();
            return;
        }
        seen.title = dialog->windowTitle();
        QFont bold = dialog->font();
        bold.setBold(true);
        seen.captionFits = dialog->width() > QFontMetrics(bold).horizontalAdvance(seen.title) + 60;
        for (TButton* button : dialog->findChildren<TButton*>()) {
            seen.captions << button->Caption();
            if (button->Default()) seen.defaultButton = button->Caption();
        }
        if (auto* button = qobject_cast<QPushButton*>(dialog->focusWidget()))
            seen.focused = button->text();
        QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Key);
        // A key that did not close the form fails the case instead of blocking the test.
        QTimer::singleShot(0, [dialog = QPointer<QWidget>(dialog)] {
            if (!dialog || !dialog->isVisible()) return;
            ADD_FAILURE() << "the key left the form open";
            static_cast<QDialog*>(dialog.data())->done(-1);
        });
    });
    result = form.ShowMessageDialog(QStringLiteral("Výsledek vyhledávání"), QStringLiteral("Nic nenalezeno."),
                                    TMsgDlgType::mtError, Buttons, DefaultResult, 0, &form);
    return seen;
}

}  // namespace

TEST(MessageDialogTest, CzechCaptionsTheCallersDefaultAndItsFocus)
{
    struct TCase {
        unsigned buttons;
        int defaultResult;
        QStringList captions;
        QString defaultButton;  // empty: no button is the default
        QString focused;
        Qt::Key key;
        int result;
    };
    const TCase cases[] = {
        // The callers' arguments: no button answers the default result, so the focused OK is
        // the default and Enter closes the form (Space too).
        {mbOK, 0, {"OK"}, "OK", "OK", Qt::Key_Return, IDOK},
        {mbOK, 0, {"OK"}, "OK", "OK", Qt::Key_Enter, IDOK},
        {mbOK, 0, {"OK"}, "OK", "OK", Qt::Key_Space, IDOK},
        {mbYes | mbNo, 0, {"&Ano", "&Ne"}, "&Ano", "&Ano", Qt::Key_Return, IDYES},
        {mbYes | mbNo | mbCancel, IDNO, {"&Ano", "&Ne", "Storno"}, "&Ne", "&Ne", Qt::Key_Return, IDNO},
        {mbYes | mbNo, IDYES, {"&Ano", "&Ne"}, "&Ano", "&Ano", Qt::Key_Return, IDYES},
        {mbOK | mbCancel, IDCANCEL, {"OK", "Storno"}, "Storno", "Storno", Qt::Key_Return, IDCANCEL},
        // Escape closes the form with the cancel result whatever its buttons.
        {mbOK, IDOK, {"OK"}, "OK", "OK", Qt::Key_Escape, IDCANCEL},
    };
    TForm1 form;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.captions.join(',').toStdString() + " default " + std::to_string(c.defaultResult));
        int result = -1;
        const TSeen seen = ShowAndPress(form, c.buttons, c.defaultResult, c.key, result);
        EXPECT_EQ(seen.title, QStringLiteral("Výsledek vyhledávání"));  // never the type's name
        EXPECT_TRUE(seen.captionFits);
        EXPECT_EQ(seen.captions, c.captions);
        EXPECT_EQ(seen.defaultButton, c.defaultButton);
        EXPECT_EQ(seen.focused, c.focused);
        EXPECT_EQ(result, c.result);
    }
}

TEST(MessageDialogTest, ThePlatformFormKeepsItsOwnCaptionsAndDefault)
{
    const auto form = CreateMessageDialog(QStringLiteral("Zpráva"), TMsgDlgType::mtConfirmation,
                                          mbCancel | mbOK | mbNo | mbYes);
    QStringList captions;
    QString defaultButton;
    for (int i = 0; i < form->ComponentCount(); ++i)
        if (auto* button = dynamic_cast<TButton*>(form->Components(i))) {
            captions << button->Caption();
            if (button->Default()) defaultButton = button->Caption();
        }
    EXPECT_EQ(captions, (QStringList{"&Yes", "&No", "OK", "Cancel"}));
    EXPECT_EQ(defaultButton, QStringLiteral("OK"));
}

// The tests of the other windows answer the form through the modal hook: it reports what the
// user would see, the button that takes the focus included.
TEST(MessageDialogTest, TheModalHookSeesTheButtonsTheDefaultAndTheFocus)
{
    struct TCase {
        unsigned buttons;
        int defaultResult;
        QStringList captions;
        QString defaultButton;
        QString focused;
    };
    const TCase cases[] = {
        {mbOK, 0, {"OK"}, "OK", "OK"},
        {mbYes | mbNo | mbCancel, IDNO, {"&Ano", "&Ne", "Storno"}, "&Ne", "&Ne"},
        {mbYes | mbNo, 0, {"&Ano", "&Ne"}, "&Ano", "&Ano"},
    };
    TForm1 form;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.captions.join(',').toStdString());
        TModalScript script;
        script.Answer(IDOK);
        form.ShowMessageDialog(QStringLiteral("Chyba při vkládání parametru"),
                               QStringLiteral("Vkládaná hodnota musí být celé číslo."), TMsgDlgType::mtError,
                               c.buttons, c.defaultResult, 0, &form);
        ASSERT_EQ(script.asked.size(), 1u);
        const TModalRequest& seen = script.asked[0];
        EXPECT_EQ(seen.kind, TModalRequest::Kind::MessageDialog);
        EXPECT_EQ(seen.caption, QStringLiteral("Chyba při vkládání parametru"));
        EXPECT_EQ(seen.text, QStringLiteral("Vkládaná hodnota musí být celé číslo."));
        EXPECT_EQ(seen.flags, c.buttons);
        EXPECT_EQ(seen.buttons, c.captions);
        EXPECT_EQ(seen.defaultButton, c.defaultButton);
        EXPECT_EQ(seen.focusButton, c.focused);
        EXPECT_EQ(seen.owner, &form);
    }
}
