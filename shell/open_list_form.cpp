/*
 * Runs the modal project picker with its two lists, one for exteriors and one for interiors.
 * FillProjectLists has to run before ShowModal: it reads the bitmap names of both folders, copies
 * them into the list boxes and drops the old choice and thumbnails. Painting a row takes the name
 * from the file list and the picture from a cache filled on first use, while choosing and deleting
 * read the name from the list box, so both lists must hold the same order. A click in one list
 * clears the other's selection, which tells the menu commands where to act.
 */
#include "shell/open_list_form.h"

#include <QMenu>
#include <QPainter>
#include <QResizeEvent>
#include <QShowEvent>
#include <filesystem>

#include "controls/vintor_image.h"
#include "forms/pictures.h"
#include "platform/bmp_file.h"
#include "platform/canvas.h"
#include "platform/dialog_owner.h"
#include "platform/errors.h"
#include "platform/handler.h"
#include "platform/message_box.h"
#include "platform/paint_box.h"
#include "platform/qt_color.h"
#include "platform/qt_text.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "shell/main_state.h"
#include "shell/project_thumbnail.h"

namespace {

constexpr TColor ListColor = 0xFEFAEB;
constexpr TColor SelectedColor = 0xC59F0A;
constexpr TColor SizeTextColor = 0x808080;

// The program directory is held as UTF-8 and the folder name as Latin-1, so each half goes through
// its own conversion before they are joined.
QString FolderPath(TProjectFolder folder)
{
    return Utf8ToQString(Main::ProgramDir) + '/' + QString::fromLatin1(ProjectFolderName(folder));
}

// Text written as the original canvas writes it: its cell filled with the background first,
// the top-left corner of the cell at (x, y).
void TextOut(QPainter& painter, int x, int y, const QString& text, const QColor& background)
{
    // Measured with the painter's current font, so the caller sets font and pen first; a font set
    // afterwards would not match the filled cell.
    const QFontMetrics metrics = painter.fontMetrics();
    const QRect cell(x, y, metrics.horizontalAdvance(text), metrics.height());
    painter.fillRect(cell, background);
    painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

}  // namespace

TOpenList::TOpenList(QWidget* parent) : QDialog(parent)
{
    setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    AssignFormPictures(this, QStringLiteral("openlist"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ToQColor(0xEBEBEB));
    setPalette(pal);
    // Taken once the form is laid out and before the user can resize it: FollowBottomEdge measures
    // all growth against this size.
    createdSize_ = size();
    for (TListBox* list : {ListBox1, ListBox2}) {
        list->SetItemHeight(100);
        list->SetColor(ToQColor(ListColor));
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(11);
        list->setFont(font);
    }
    // The header and footer paint boxes span the whole width, so the label and both import buttons
    // are lifted to the top of the stacking order, where the strips cannot cover them.
    Label1->raise();
    VintorImage1->raise();
    VintorImage2->raise();
    // The rest of the class relies on this mask: with every name ending in a four-character
    // suffix, cutting four characters gives the project's name.
    FileListBox1.Mask = FileListBox2.Mask = QStringLiteral("*.bmp");

    PopupMenu1 = new QMenu(this);
    Vybratprojekt1 = PopupMenu1->addAction(QStringLiteral("Vybrat projekt"));
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N1"));
    Smazatprojekt1 = PopupMenu1->addAction(QStringLiteral("Smazat projekt"));
    Vybratprojekt1->setObjectName(QStringLiteral("Vybratprojekt1"));
    Smazatprojekt1->setObjectName(QStringLiteral("Smazatprojekt1"));
    ConnectHandlers();
}

void TOpenList::ConnectHandlers()
{
    // Wraps a handler so that the signal runs it through RunHandler. The handler is captured by
    // value because the connection outlives this function, and the returned lambda takes no
    // arguments, so it fits signals with or without parameters.
    auto run = [](auto&& handler) { return [handler] { RunHandler(handler); }; };
    ListBox1->OnDrawItem = [this](TListBox*, QPainter& p, int i, const QRect& r, bool s) { ListBox1DrawItem(p, i, r, s); };
    ListBox2->OnDrawItem = [this](TListBox*, QPainter& p, int i, const QRect& r, bool s) { ListBox2DrawItem(p, i, r, s); };
    ListBox1->OnClick = [this](TListBox*) { ListBox1Click(); };
    ListBox2->OnClick = [this](TListBox*) { ListBox2Click(); };
    ListBox1->OnDblClick = [this](TListBox*) { RunHandler([this] { ListBox1DblClick(); }); };
    ListBox2->OnDblClick = [this](TListBox*) { RunHandler([this] { ListBox2DblClick(); }); };
    ListBox1->PopupMenu = PopupMenu1;
    ListBox2->PopupMenu = PopupMenu1;
    connect(Vybratprojekt1, &QAction::triggered, this, run([this] { Vybratprojekt1Click(); }));
    connect(Smazatprojekt1, &QAction::triggered, this, run([this] { Smazatprojekt1Click(); }));
    connect(VintorImage1, &TVintorImage::clicked, this, run([this] { VintorImage1Click(); }));
    connect(VintorImage2, &TVintorImage::clicked, this, run([this] { VintorImage2Click(); }));
    PaintBox2->OnPaint = [this](TPaintBox* s, QPainter& p) { PaintBox2Paint(s, p); };
    PaintBox3->OnPaint = [this](TPaintBox* s, QPainter& p) { PaintBox3Paint(s, p); };
}

// ---- filling and showing -------------------------------------------------------------------

void TOpenList::FillProjectLists()
{
    // Emptied here so that a dialog closed without a choice does not hand back the path of an
    // earlier one.
    SelectedProject.clear();
    thumbnails_.clear();  // pictures may have changed since the last time
    const std::pair<TFileListBox*, TListBox*> pairs[] = {{&FileListBox1, ListBox1}, {&FileListBox2, ListBox2}};
    FileListBox1.Directory = FolderPath(TProjectFolder::Exteriors);
    FileListBox2.Directory = FolderPath(TProjectFolder::Interiors);
    for (const auto& [files, list] : pairs) {
        // Row i of the list box and Item(i) of its file list must name the same file, so the box
        // is emptied and refilled straight after each update; sorting or filtering only one of
        // them would pair rows with the wrong pictures.
        files->Update();
        list->Clear();
        for (const QString& name : files->Items()) list->Add(name);
    }
}

// Blocks until the dialog ends. ChooseFrom stores the path before it accepts; the close box leaves
// SelectedProject as it was.
int TOpenList::ShowModal()
{
    OpenAboveOwner(this);  // not under the catalogue window, which stays on top
    return exec();
}

void TOpenList::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Centred by its client area: a position given with the frame would be read against the
    // frame of the last open, and the window would open one title bar lower every time.
    if (Form1 && Form1->isVisible()) {
        // For example, an 800 x 517 window over a main form centred at (960, 540) gets its
        // top-left corner at (561, 282). While the main form is hidden the position is left alone.
        QRect centred(QPoint(0, 0), size());
        centred.moveCenter(Form1->geometry().center());
        setGeometry(centred);
    }
}

// ---- rows ----------------------------------------------------------------------------------

const TOpenList::TThumbnail& TOpenList::ThumbnailOf(TProjectFolder Folder, const QString& FileName)
{
    // The folder is part of the key because both folders may hold a file of the same name.
    const QString key = QString::fromLatin1(ProjectFolderName(Folder)) + '/' + FileName;
    const auto found = thumbnails_.constFind(key);
    if (found != thumbnails_.constEnd()) return *found;
    TThumbnail thumbnail;
    try {
        TBitmap24 picture;
        LoadBmpFile(ProjectPath(Main::ProgramDir, Folder, QStringToUtf8(FileName)), picture);
        thumbnail.Width = picture.Width();
        thumbnail.Height = picture.Height();
        const TThumbnailSize size = ThumbnailSize(picture.Width(), picture.Height());
        // This image only borrows the bitmap's memory. The stride is passed because rows may be
        // padded: 101 pixels need 303 bytes, which rounds up to 304 when rows are aligned to four
        // bytes.
        const QImage view(picture.Bits(), picture.Width(), picture.Height(), static_cast<qsizetype>(picture.Stride()),
                          QImage::Format_BGR888);
        // A picture that keeps its size is copied: the view's pixels go with the bitmap.
        thumbnail.Picture = size.Width == picture.Width() && size.Height == picture.Height()
                                ? view.copy()
                                : view.scaled(size.Width, size.Height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Set last, so that a failure in any step above leaves the entry unreadable, even if its
        // size is already filled in.
        thumbnail.Readable = true;
    } catch (const std::exception&) {
        // Shown by its name alone; the cache keeps it from being read again.
    }
    // The reference points into the hash and holds only until the next insertion or clear, so a
    // caller must finish with it before asking for another thumbnail.
    return *thumbnails_.insert(key, std::move(thumbnail));
}

void TOpenList::DrawProjectRow(TProjectFolder Folder, const TFileListBox& files, QPainter& painter, int index,
                               const QRect& rect, bool selected)
{
    const QColor background = ToQColor(selected ? SelectedColor : ListColor);
    painter.fillRect(rect, background);
    const QString name = files.Item(index);
    const TThumbnail& thumbnail = ThumbnailOf(Folder, name);
    const int left = rect.left();
    const int top = rect.top();
    // Ten pixels lie on each side of the picture: in a row starting at 0, a 120-pixel thumbnail
    // covers 10 to 130 and the text starts at 140. Without a picture the text starts at 20.
    int x = left + 20;
    if (thumbnail.Readable) {
        painter.drawImage(QPoint(left + 10, top + 5), thumbnail.Picture);
        x += thumbnail.Picture.width();
    }
    // Bold has to be on the painter before the name is shortened, since the ellipsis is placed by
    // the painter's font metrics.
    QFont font = painter.font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // A name longer than the row ends in an ellipsis rather than in a letter cut in half.
    const int room = rect.left() + rect.width() - x - 4;
    TextOut(painter, x, top + 25, painter.fontMetrics().elidedText(name.left(name.size() - 4), Qt::ElideRight, room),
            background);
    if (!thumbnail.Readable) return;
    font.setBold(false);
    painter.setFont(font);
    painter.setPen(ToQColor(SizeTextColor));
    TextOut(painter, x, top + 45, QStringLiteral("Šířka: %1 px.").arg(thumbnail.Width), background);
    TextOut(painter, x, top + 60, QStringLiteral("Výška: %1 px.").arg(thumbnail.Height), background);
}

void TOpenList::ListBox1DrawItem(QPainter& painter, int index, const QRect& rect, bool selected)
{
    DrawProjectRow(TProjectFolder::Exteriors, FileListBox1, painter, index, rect, selected);
}

void TOpenList::ListBox2DrawItem(QPainter& painter, int index, const QRect& rect, bool selected)
{
    DrawProjectRow(TProjectFolder::Interiors, FileListBox2, painter, index, rect, selected);
}

// ---- selection and choice ------------------------------------------------------------------

void TOpenList::ListBox1Click() { ListBox2->SetItemIndex(-1); }
// With its counterpart above, this keeps the selection in one list at a time.
void TOpenList::ListBox2Click() { ListBox1->SetItemIndex(-1); }

// Does nothing without a selected row, so the dialog stays open and the menu command can try both
// lists in turn.
void TOpenList::ChooseFrom(TProjectFolder Folder, TListBox* list)
{
    if (list->ItemIndex() < 0) return;
    SelectedProject = ProjectPath(Main::ProgramDir, Folder, QStringToUtf8(list->Item(list->ItemIndex())));
    accept();
}

void TOpenList::ListBox1DblClick() { ChooseFrom(TProjectFolder::Exteriors, ListBox1); }
void TOpenList::ListBox2DblClick() { ChooseFrom(TProjectFolder::Interiors, ListBox2); }

void TOpenList::Vybratprojekt1Click()
{
    // The list without a selection returns at once, so only the one holding the row sets the path
    // and closes the dialog.
    ChooseFrom(TProjectFolder::Exteriors, ListBox1);
    ChooseFrom(TProjectFolder::Interiors, ListBox2);
}

// ---- the commands started from the window ----------------------------------------------------

void TOpenList::VintorImage1Click() { Form1->VintorImage11Click(); }
void TOpenList::VintorImage2Click() { Form1->ImportProject(TProjectFolder::Interiors); }

void TOpenList::Smazatprojekt1Click()
{
    // The exterior list is asked first; the interior list counts only when no exterior is
    // selected.
    const bool exterior = ListBox1->ItemIndex() >= 0;
    TListBox* list = exterior ? ListBox1 : ListBox2;
    if (list->ItemIndex() < 0) return;
    const TProjectFolder folder = exterior ? TProjectFolder::Exteriors : TProjectFolder::Interiors;
    const QString name = list->Item(list->ItemIndex());
    const std::string picture = ProjectPath(Main::ProgramDir, folder, QStringToUtf8(name));
    if (Main::Project.Open()) {
        std::error_code error;
        // Equal text settles the plain case; equivalent() also catches one file reached by two
        // spellings, such as through a link. With the error code it returns false on failure
        // instead of throwing.
        if (picture == Main::Project.CurrentPicture ||
            std::filesystem::equivalent(picture, Main::Project.CurrentPicture, error)) {
            ApplicationMessageBox(QStringLiteral("Otevřený projekt nelze smazat."), QStringLiteral("Chyba"), MB_ICONERROR);
            return;
        }
    }
    const QString question = QStringLiteral("Opravdu chcete smazat projekt „%1“?").arg(name.left(name.size() - 4));
    if (ApplicationMessageBox(question, QStringLiteral("Potvrzení"), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    try {
        // Deletion may fail halfway, so the lists are read again on both paths; the exception then
        // travels on to RunHandler when the menu started the command.
        DeleteProjectFiles(picture);
    } catch (...) {
        FillProjectLists();  // whatever is left is what the lists show
        throw;
    }
    FillProjectLists();
}

// ---- geometry and painting -----------------------------------------------------------------

void TOpenList::FormResize()
{
    // At a width of 800, c is 400: both lists are 390 wide, the right one spans 405 to 795, and
    // the buttons land at x = 133 and 538. The lists are sized before the buttons, whose places
    // are computed from them.
    const int c = width() / 2;
    ListBox1->resize(c - 10, ListBox1->height());
    Shape1->resize(c - 8, Shape1->height());
    VintorImage1->move(ListBox1->width() / 2 - 62, VintorImage1->y());
    ListBox2->setGeometry(c + 5, ListBox2->y(), c - 10, ListBox2->height());
    Shape2->setGeometry(c + 4, Shape2->y(), c - 8, Shape2->height());
    VintorImage2->move(ListBox2->x() + ListBox2->width() / 2 - 62, VintorImage2->y());
}

// The lists and their frames keep their top edge and grow with the window; the footer and its
// buttons keep their distance to the bottom edge; the header and footer span the width.
void TOpenList::FollowBottomEdge()
{
    // Negative when the window is smaller than at creation. With 100 pixels of growth the lists
    // are 493 high, their frames 495, and the footer starts at 567.
    const int grown = height() - createdSize_.height();
    for (QWidget* w : std::initializer_list<QWidget*>{ListBox1, ListBox2}) w->resize(w->width(), 393 + grown);
    for (QWidget* w : std::initializer_list<QWidget*>{Shape1, Shape2}) w->resize(w->width(), 395 + grown);
    PaintBox2->setGeometry(0, 0, width(), 52);
    PaintBox3->setGeometry(0, 467 + grown, width(), 50);
    VintorImage1->move(VintorImage1->x(), 480 + grown);
    VintorImage2->move(VintorImage2->x(), 480 + grown);
}

void TOpenList::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // This call sets the heights and vertical places of lists, frames and buttons, the next one
    // their widths and horizontal places; each keeps what the other sets.
    FollowBottomEdge();
    FormResize();
}

int TOpenList::PaintBox2Paint(TPaintBox*, QPainter& painter)
{
    return PaintStrip(painter, Image4->pixmap().toImage(), width());
}

int TOpenList::PaintBox3Paint(TPaintBox*, QPainter& painter)
{
    return PaintStrip(painter, Image8->pixmap().toImage(), width());
}
