#include "shell/overview_form.h"

#include <QMetaObject>
#include <QPainter>
#include <QResizeEvent>
#include <optional>
#include <stdexcept>

#include "catalogue/catalogue_session.h"
#include "catalogue/overview_lookups.h"
#include "controls/vintor_image.h"
#include "forms/pictures.h"
#include "platform/application.h"
#include "platform/bind_handler.h"
#include "platform/canvas.h"
#include "platform/canvas_shapes.h"
#include "platform/dialog_owner.h"
#include "platform/paint_box.h"
#include "platform/qt_color.h"
#include "platform/qt_text.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "shell/main_state.h"
#include "shell/overview_row.h"

namespace {

constexpr TColor ListColor = 0xFEFAEB;
constexpr TColor SelectedColor = 0xC59F0A;

// Where the window was designed to stand on the screen.
constexpr QPoint DesignedPlace(395, 124);

}  // namespace

TPrehled::TPrehled(TCatalogue* Catalogue, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      catalogue_(Catalogue)
{
    setupUi(this);
    AssignFormPictures(this, QStringLiteral("overview"));
    move(DesignedPlace);
    ListBox1->SetItemHeight(OverviewRowHeight);
    ListBox1->SetColor(ToQColor(ListColor));
    // The heading was drawn in a narrower serif than ours: a touch condensed, it fits the header.
    QFont heading = Label1->font();
    heading.setStretch(94);
    Label1->setFont(heading);
    Label1->raise();
    VintorImage3->raise();
    VintorImage2->raise();
    ConnectHandlers();
}

void TPrehled::ConnectHandlers()
{
    ListBox1->OnDrawItem = [this](TListBox*, QPainter& p, int i, const QRect& r, bool s) { ListBox1DrawItem(p, i, r, s); };
    OnClicked(VintorImage2, this, &TPrehled::VintorImage2Click);
    OnClicked(VintorImage3, this, &TPrehled::VintorImage3Click);
    PaintBox2->OnPaint = [this](TPaintBox* s, QPainter& p) { PaintBox2Paint(s, p); };
    PaintBox3->OnPaint = [this](TPaintBox* s, QPainter& p) { PaintBox3Paint(s, p); };
}

void TPrehled::FillOverview()
{
    ListBox1->Clear();
    failedRows_.clear();
    failureReported_ = false;
    for (int index : OverviewLayers(Main::Project.Layers)) ListBox1->Add(QString::number(index));
}

int TPrehled::ShowModal()
{
    OpenAboveOwner(this);  // not under the catalogue window, which stays on top
    return exec();
}

void TPrehled::VintorImage2Click() { reject(); }

void TPrehled::VintorImage3Click() { Form1->SaveRecoloredPicture(); }

// ---- rows ----------------------------------------------------------------------------------

TIBQuery& TPrehled::CatalogueQuery()
{
    if (!catalogue_ || !catalogue_->IBQuery1) throw std::logic_error("Katalog barev není k dispozici.");
    return *catalogue_->IBQuery1;
}

void TPrehled::ReportLookupFailure(std::exception_ptr Error)
{
    if (failureReported_) return;
    failureReported_ = true;
    QMetaObject::invokeMethod(this, [Error] { ShowException(Error); }, Qt::QueuedConnection);
}

void TPrehled::ListBox1DrawItem(QPainter& painter, int Index, const QRect& Rect, bool Selected)
{
    const QColor background = ToQColor(Selected ? SelectedColor : ListColor);
    painter.fillRect(Rect, background);
    // Rows are filled from the layers of the moment and shown modally, so they still match;
    // a row that does not is left empty rather than read past the list.
    const TLayerList& layers = Main::Project.Layers;
    bool number = false;
    const int k = ListBox1->Item(Index).toInt(&number);
    if (!number || k < 0 || k >= static_cast<int>(layers.size())) return;
    const TLayer& layer = layers[static_cast<std::size_t>(k)];

    std::optional<TOverviewLookups> found;
    if (!failedRows_.contains(Index)) {
        try {
            found = LookUpOverviewRow(CatalogueQuery(), layer.OdstinId, layer.VejirId, layer.FirmaId);
        } catch (...) {
            failedRows_.insert(Index);
            ReportLookupFailure(std::current_exception());
        }
    }

    const TOverviewRowLayout row = LayOutOverviewRow(layer, found ? &*found : nullptr);
    const QPoint corner = Rect.topLeft();
    for (TColor swatch : row.Swatches)
        CanvasRectangle(painter, corner.x() + SwatchLeft, corner.y() + SwatchTop, corner.x() + SwatchRight,
                        corner.y() + SwatchBottom, Qt::black, ToQColor(swatch));
    // The list's font colour: the highlight text colour on the selected row.
    const QColor ink = Selected ? palette().highlightedText().color() : palette().text().color();
    const QFont regular = ListBox1->font();
    QFont bold = regular;
    bold.setPointSize(9);
    bold.setBold(true);
    for (const TOverviewText& text : row.Texts) {
        painter.setFont(text.Bold ? bold : regular);
        CanvasTextOut(painter, corner.x() + text.X, corner.y() + text.Y, Utf8ToQString(text.Text), ink, background);
    }
}

// ---- geometry and painting -----------------------------------------------------------------

// The header and footer span the width, the list fills the space between them, the export
// button keeps its distance to the left and bottom edges, the close button to the right and
// bottom edges.
void TPrehled::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const int w = width(), h = height();
    PaintBox2->setGeometry(0, 0, w, 52);
    PaintBox3->setGeometry(0, h - 50, w, 50);
    ListBox1->setGeometry(0, 52, w, h - 102);
    VintorImage3->move(188, h - 35);
    VintorImage2->move(w - 123, h - 35);
}

int TPrehled::PaintBox2Paint(TPaintBox*, QPainter& painter)
{
    return PaintStrip(painter, Image4->pixmap().toImage(), width());
}

int TPrehled::PaintBox3Paint(TPaintBox*, QPainter& painter)
{
    return PaintStrip(painter, Image8->pixmap().toImage(), width());
}
