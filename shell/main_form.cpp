#include "shell/main_form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QUrl>

#include "controls/vintor_image.h"
#include "forms/pictures.h"
#include "platform/bind_handler.h"
#include "platform/application.h"
#include "platform/qt_color.h"
#include "platform/handler.h"
#include "platform/message_box.h"
#include "platform/layout.h"
#include "platform/paint_box.h"
#include "platform/qt_text.h"
#include "platform/safe_file.h"
#include "shell/main_state.h"

TForm1::TForm1(QWidget* parent) : QWidget(parent)
{
    setupUi(this);
    AssignFormPictures(this, QStringLiteral("main"));
    ListBox2->SetItemHeight(27);
    ListBox2->SetColor(ToQColor(0xFDF7DF));
    AlignClient(PaintBox2);
    AlignClient(PaintBox4);
    for (QWidget* w : std::initializer_list<QWidget*>{PaintBox1, Shape8, PaintBox3, Shape1}) StretchToRight(w);
    Image5->raise();
    OpenDocument = [](const QString& path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    ConnectHandlers();
}

void TForm1::ConnectHandlers()
{
    OnClicked(VintorImage13, this, &TForm1::VintorImage13Click);
    OnClicked(VintorImage18, this, &TForm1::VintorImage18Click);
    OnClicked(VintorImage2, this, &TForm1::VintorImage2Click);
    OnClicked(VintorImage1, this, &TForm1::VintorImage1Click);
    OnClicked(VintorImage11, this, &TForm1::VintorImage11Click);
    OnClicked(VintorImage20, this, &TForm1::VintorImage20Click);
    ConnectLayerHandlers();

    OnClicked(saveNewScheme, this, &TForm1::saveNewSchemeClick);
    OnClicked(overwriteScheme, this, &TForm1::overwriteSchemeClick);
    OnClicked(VintorImage19, this, &TForm1::VintorImage19Click);
    scheme->OnClick = [this](TListBox*) { RunHandler([this] { schemeDblClick(); }); };
    SetUpSchemeList();

    PaintBox1->OnPaint = [this](TPaintBox* s, QPainter& p) { PaintBox1Paint(s, p); };
    PaintBox2->OnPaint = [this](TPaintBox* s, QPainter& p) { PaintBox2Paint(s, p); };
    PaintBox3->OnPaint = [this](TPaintBox* s, QPainter& p) { PaintBox3Paint(s, p); };
    PaintBox4->OnPaint = [this](TPaintBox* s, QPainter& p) { PaintBox4Paint(s, p); };
    ConnectEditingHandlers();
}

void TForm1::FormCreate()
{
    Main::ProgramDir = QStringToUtf8(TApplication::ProgramDir());
    // A folder that cannot be created is not reported here; opening or saving there fails later.
    // What a killed save or import left there goes now: no one will ever finish those files.
    for (const char* folder : {"domy", "interier"}) {
        QDir().mkpath(Utf8ToQString(Main::ProgramDir) + '/' + QString::fromLatin1(folder));
        RemoveStaleTemporaryFiles(Main::ProgramDir + '/' + folder);
    }
    // No picture, an empty photograph, a blank 1 x 1 mask; the start-up tool settings.
    Main::Project = TProject{};
    Main::Edit = TEditState{};
    ResetProject();
    // The form is stored with the tool panel shown: this switch starts the colour view.
    VintorImage13Click();
}

void TForm1::ResetProject()
{
    ListBox2->Clear();
    ListBox2->Add(FromCp1250(OriginalLayerName));
    scheme->Clear();
    ResetProjectState(Main::Project, Main::Edit);  // the tool buttons keep showing the previous tool
    LayersReplaced();
}

void TForm1::VintorImage13Click()
{
    Panel5->setVisible(Panel5->isHidden());
    Main::Edit.CurrentTool = TTool::LayerPick;
    if (MaskView()) {
        // Every tool panel button but redo is released, then the pick shows pressed.
        for (int n = 3; n <= 10; ++n)
            if (TVintorImage* button = FindButton(this, QStringLiteral("VintorImage%1").arg(n)))
                button->SetShowFixedPicture(false);
        VintorImage8->SetShowFixedPicture(true);
    }
    UpdateWholePicture();
    ListBox2->viewport()->repaint();
}

void TForm1::VintorImage18Click()
{
    // A missing page or handler is not reported.
    OpenDocument(Utf8ToQString(Main::ProgramDir) + QStringLiteral("/help/help.htm"));
}

bool TForm1::FormClose()
{
    if (!Main::Project.Modified) return true;
    const int answer = ApplicationMessageBox(QStringLiteral("Chcete uložit změny?"),
                                             QStringLiteral("Dotaz"), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return false;
    if (answer == IDYES) VintorImage2Click();  // a failing save raises and keeps the window open
    return true;
}

void TForm1::closeEvent(QCloseEvent* event)
{
    event->ignore();
    RunHandler([&] {
        if (!FormClose()) return;
        event->accept();
        QCoreApplication::quit();  // closing the main window ends the program, other windows or not
    });
}
