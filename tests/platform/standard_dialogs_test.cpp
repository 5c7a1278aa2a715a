// The standard dialogs and boxes shown for real: Qt's own texts in Czech, the palette's colour
// dialog in its basic form, and every box above the window it answers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>

#include "platform/application.h"
#include "platform/basic_color_dialog.h"
#include "platform/color_dialog.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/message_dialog.h"
#include "platform/qt_color.h"

namespace {

// Runs Look on the modal window once it is shown, then closes it with Close (or rejects it); a
// window that stays open fails the test instead of blocking it.
void WhenShown(std::function<void(QWidget*)> Look, std::function<void(QWidget*)> Close = {})
{
    // The zero timer only queues the work, so WhenShown must be called before the blocking call
    // that opens the dialog; the shot then fires inside that dialog's own event loop. The two
    // functions are moved into the lambda because the parameters are gone by then. Whatever a
    // caller captures by reference must live until the dialog has closed.
    QTimer::singleShot(0, [Look = std::move(Look), Close = std::move(Close)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            ADD_FAILURE() << "no modal window shown";
            return;
        }
        Look(modal);
        if (Close) Close(modal);
        // This check waits for another turn of the event loop. The QPointer becomes null if the
        // dialog has been destroyed meanwhile, so a closed window is never touched.
        QTimer::singleShot(0, [modal = QPointer<QWidget>(modal)] {
            if (!modal || !modal->isVisible()) return;
            if (auto* dialog = qobject_cast<QDialog*>(modal.data())) {
                ADD_FAILURE() << "the window stayed open";
                dialog->reject();
            }
        });
    });
}

// Gives the visible push buttons first, then the visible labels, in the order of the child search.
// The test of the basic colour dialog compares the whole list, so that order matters there. Button
// texts keep the "&" of their shortcut, and the expected texts have to carry it too.
QStringList Texts(QWidget* Window)
{
    QStringList texts;
    for (auto* button : Window->findChildren<QPushButton*>())
        if (button->isVisible()) texts << button->text();
    for (auto* label : Window->findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty()) texts << label->text();
    return texts;
}

// The cast is unchecked: use it only for windows known to be a QDialog.
void Reject(QWidget* Window) { static_cast<QDialog*>(Window)->reject(); }

}  // namespace

TEST(StandardDialogs, TheOpenAndSaveDialogsSpeakCzech)
{
    // Stops here when the Czech texts are not loaded, since each comparison below would then fail
    // for the same reason.
    ASSERT_TRUE(TApplication::CzechQtTexts()) << "qtbase_cs.qm of qt6-translations-l10n";
    struct TCase {
        const char* what;
        std::function<void()> open;
        QString title;
        QStringList texts;  // among those shown
    };
    const QString filter = QStringLiteral("Obrázky (jpg)|*.jpg");
    const std::vector<TCase> cases = {
        {"the import's open dialog", [&] { OpenPictureDialog(nullptr, filter); }, "Otevřít",
         {"&Otevřít", "Zrušit", "Hledat v:", "Název &souboru:"}},
        {"the export's save dialog", [&] { SaveFileDialog(nullptr, filter, QStringLiteral("jpg")); }, "Uložit jako",
         {"&Uložit", "Zrušit", "Hledat v:", "Název &souboru:"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        QString title;
        QStringList texts;
        // Title and texts are copied while the dialog is up; the checks run only after open() has
        // returned, when it has been rejected.
        WhenShown([&](QWidget* dialog) { title = dialog->windowTitle(), texts = Texts(dialog); }, Reject);
        c.open();
        EXPECT_EQ(title, c.title);
        for (const QString& text : c.texts) EXPECT_TRUE(texts.contains(text)) << text.toStdString();
        // Finding the Czech texts does not rule out an English one beside them, so these are
        // checked to be absent, with and without the shortcut mark.
        for (const char* english : {"Open", "&Open", "Save", "&Save", "Cancel", "Look in:", "File &name:"})
            EXPECT_FALSE(texts.contains(QString::fromLatin1(english))) << english;
    }
    // The type column of the list names a folder as Czech does.
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "Folder", "All other platforms"),
              QStringLiteral("Složka"));
    // translate() gives back its source text when it finds no translation, so a missing entry
    // would show here as "File".
    EXPECT_EQ(QCoreApplication::translate("QAbstractFileIconProvider", "File"), QStringLiteral("Soubor"));
}

TEST(StandardDialogs, TheFullColourDialogSpeaksCzech)
{
    QString title;
    QStringList texts;
    WhenShown([&](QWidget* dialog) { title = dialog->windowTitle(), texts = Texts(dialog); }, Reject);
    // A rejected dialog gives no colour at all, not the one it was opened on.
    EXPECT_EQ(ExecuteColorDialog(0x336699, nullptr), std::nullopt);
    EXPECT_EQ(title, QStringLiteral("Vybrat barvu"));
    EXPECT_TRUE(texts.contains(QStringLiteral("Zrušit")));
    EXPECT_TRUE(texts.contains(QStringLiteral("&Zvolit barvu obrazovky")));
}

TEST(StandardDialogs, TheBasicColourDialogHasTheTwoGridsAndNothingElse)
{
    // Qt keeps the custom colours for the whole process, not per dialog, so this one is set before
    // any dialog is built and stays set afterwards.
    QColorDialog::setCustomColor(3, QColor(10, 200, 30));
    struct TCase {
        const char* what;
        TColor initial;
        std::function<void(TBasicColorDialog&)> act;
        std::optional<TColor> result;
    };
    // Cell i of the grid of eight columns: Qt counts its standard colours down the columns.
    const auto basic = [](int i) { return FromQColor(QColorDialog::standardColor(i % 8 * 6 + i / 8)); };
    // Cell 5 is row 0, column 5, thus Qt's index 5 * 6 + 0 = 30; cell 20 is row 2, column 4, thus
    // 4 * 6 + 2 = 26.
    const TColor basic5 = basic(5);
    const TColor basic20 = basic(20);
    const TColor own3 = FromQColor(QColor(10, 200, 30));
    // The centre of the cell keeps the click clear of the borders between cells.
    const auto click = [](TColourCells* cells, int i) { QTest::mouseClick(cells, Qt::LeftButton, {}, cells->CellRect(i).center()); };
    const auto ok = [](TBasicColorDialog& d) { QTest::keyClick(&d, Qt::Key_Return); };
    const std::vector<TCase> cases = {
        {"a basic colour clicked, then Enter", 0x123456,
         [&](TBasicColorDialog& d) {
             click(d.BasicColours(), 20);
             ok(d);
         },
         basic20},
        {"one of the user's own colours clicked", 0x123456,
         [&](TBasicColorDialog& d) {
             click(d.BasicColours(), 20);
             click(d.OwnColours(), 3);
             EXPECT_EQ(d.BasicColours()->Chosen(), -1);  // one cell at a time
             ok(d);
         },
         own3},
        {"opened on a basic colour: it is chosen, an arrow key moves on", basic5,
         [&](TBasicColorDialog& d) {
             EXPECT_EQ(d.BasicColours()->Chosen(), 5);
             EXPECT_EQ(d.focusWidget(), d.BasicColours());
             // One row down is eight cells on: 5 + 8 = 13, which is Qt's index 5 * 6 + 1 = 31.
             QTest::keyClick(d.BasicColours(), Qt::Key_Down);
             EXPECT_EQ(d.BasicColours()->Chosen(), 13);
             ok(d);
         },
         basic(13)},
        {"OK without a choice keeps the colour it opened on", 0x123456, ok, 0x123456},
        {"Storno", 0x123456,
         [&](TBasicColorDialog& d) {
             // A colour is chosen first, so that the empty result shows that Escape drops a choice
             // already made.
             click(d.BasicColours(), 20);
             QTest::keyClick(&d, Qt::Key_Escape);
         },
         std::nullopt},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // No Close is given: each act has to end the dialog itself, or the follow-up check in
        // WhenShown reports it and rejects it.
        WhenShown([&](QWidget* window) {
            auto* dialog = dynamic_cast<TBasicColorDialog*>(window);
            // A failed ASSERT leaves only this lambda; the dialog is then closed by WhenShown's
            // follow-up.
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Barva"));
            // Six rows of eight; the index formula maps cells 0 to 47 onto Qt's 0 to 47, the last
            // as 7 * 6 + 5 = 47.
            EXPECT_EQ(dialog->BasicColours()->Count(), 48);
            EXPECT_EQ(dialog->OwnColours()->Count(), QColorDialog::customCount());
            EXPECT_EQ(dialog->findChildren<QColorDialog*>().size(), 0);
            // No screen picker and no spectrum: the grids' labels and the two buttons alone.
            EXPECT_EQ(Texts(dialog), (QStringList{"OK", "Storno", "&Základní barvy:", "&Vlastní barvy:"}));
            c.act(*dialog);
        });
        EXPECT_EQ(ExecuteColorDialog(c.initial, nullptr, TColorDialogForm::Basic), c.result);
    }
}

// A box opens above the window it answers, also when that window stays on top of the others,
// and a box of the main window opens above a shown window that stays on top.
TEST(StandardDialogs, BoxesOpenAboveTheirOwnerAndAboveWindowsThatStayOnTop)
{
    QWidget mainWindow;
    mainWindow.show();
    // Without a parent it is a window of its own, so a box of the main window cannot get the
    // stay-on-top hint from its owner.
    QWidget catalogue(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    struct TCase {
        const char* what;
        bool catalogueShown;
        QWidget* owner;
        std::function<void()> open;
    };
    const std::vector<TCase> cases = {
        {"the message form of the catalogue window", true, &catalogue,
         [&] { MessageDlg(QStringLiteral("Paletu nelze zobrazit."), TMsgDlgType::mtWarning, mbOK, 0, &catalogue); }},
        {"a box of the main window while the catalogue is shown", true, &mainWindow,
         [&] { OwnedMessageBox(&mainWindow, QStringLiteral("Opravdu?"), QStringLiteral("Potvrzení"), MB_YESNO); }},
        {"a box of the main window alone", false, &mainWindow,
         [&] { OwnedMessageBox(&mainWindow, QStringLiteral("Opravdu?"), QStringLiteral("Potvrzení"), MB_YESNO); }},
        {"the colour dialog of the palette", true, &catalogue,
         [&] { ExecuteColorDialog(0, &catalogue, TColorDialogForm::Basic); }},
        {"the save dialog", true, &mainWindow, [&] { SaveFileDialog(&mainWindow, QStringLiteral("JPG|*.jpg"), {}); }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Set for every case, so that none depends on what the one before left shown.
        catalogue.setVisible(c.catalogueShown);
        QWidget* parent = nullptr;
        bool onTop = false;
        WhenShown(
            [&](QWidget* box) {
                parent = box->parentWidget();
                onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            },
            [](QWidget* box) {
                // A message box is answered with its first button, whichever set it was given; the
                // other windows are plain dialogs and are rejected.
                if (auto* messageBox = qobject_cast<QMessageBox*>(box)) messageBox->buttons().front()->click();
                else static_cast<QDialog*>(box)->reject();
            });
        c.open();
        EXPECT_EQ(parent, c.owner);
        // The expected hint follows the catalogue's visibility, not the owner: the main window
        // never has the hint, yet its box needs it while the catalogue is shown and must lack it
        // when the catalogue is hidden.
        EXPECT_EQ(onTop, c.catalogueShown);
    }
}

// Qt would wrap a line a little wider than 500 pixels, leaving ".bmp.mask." alone below it.
TEST(StandardDialogs, AMessageLineThatFitsTheScreenIsShownWhole)
{
    // One line long enough to be wrapped, and a short one that must also stay whole.
    const QString texts[] = {QStringLiteral("Soubor nelze otevřít. Ujistěte se, že existují soubory .bmp a .bmp.mask."),
                             QStringLiteral("Soubor byl uložen")};
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        int lines = 0;
        bool whole = false;
        WhenShown(
            [&](QWidget* box) {
                QApplication::processEvents();  // Qt sizes the box again on every layout request
                // This is the object name Qt itself gives to the text label of a QMessageBox. If
                // it is not found, lines and whole keep 0 and false, and the checks after the box
                // fail too.
                auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                ASSERT_NE(label, nullptr);
                // Whole division ignores spare height: with a spacing of 17, a height of 20 counts
                // as 1 line and 34 as 2.
                lines = label->height() / label->fontMetrics().lineSpacing();
                // A single line could still be cut off, so the label must be as wide as the
                // unwrapped text and lie wholly inside the box.
                whole = label->contentsRect().width() >= label->fontMetrics().horizontalAdvance(text) &&
                        box->rect().contains(label->geometry());
            },
            [](QWidget* box) { static_cast<QMessageBox*>(box)->buttons().front()->click(); });
        ApplicationMessageBox(text, QStringLiteral("Chyba"), MB_ICONERROR);
        EXPECT_EQ(lines, 1);
        EXPECT_TRUE(whole);
    }
}
