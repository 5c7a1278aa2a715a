/*
 * Shows a modal-style colour chooser built from two grids of cells, one with Qt's standard colours
 * and one with its custom colours. A mouse press or arrow key in a grid goes through Choose, which
 * marks the cell and then calls OnChoose; the dialog uses that call to clear the other grid.
 * SetChosen marks a cell without the call, so the clearing does not bounce back. SelectedColour
 * reads the marked cell afterwards, or falls back on the initial colour.
 */
#include "platform/basic_color_dialog.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionFocusRect>
#include <QVBoxLayout>

// Columns must be positive, since the layout and the key handling divide by it.
TColourCells::TColourCells(std::vector<QColor> Colours, int Columns, QWidget* Parent)
    : QWidget(Parent), colours_(std::move(Colours)), columns_(Columns)
{
    // A plain QWidget takes no keyboard focus by default, and without focus the arrow keys would
    // not arrive here.
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize TColourCells::sizeHint() const
{
    // Rounds up, so a partly filled last row gets its full height: 10 colours in 8 columns give 17
    // / 8 = 2 rows.
    const int rows = (Count() + columns_ - 1) / columns_;
    return {columns_ * (CellWidth + Gap) + Gap, rows * (CellHeight + Gap) + Gap};
}

QRect TColourCells::CellRect(int Index) const
{
    // Cells run row by row: with 8 columns, index 10 is column 2 of row 1.
    const int col = Index % columns_, row = Index / columns_;
    return {Gap + col * (CellWidth + Gap), Gap + row * (CellHeight + Gap), CellWidth, CellHeight};
}

void TColourCells::SetChosen(int Index)
{
    // An index outside the grid clears the choice, which is how the dialog unmarks a grid with -1.
    chosen_ = Index >= 0 && Index < Count() ? Index : -1;
    update();
}

void TColourCells::Choose(int Index)
{
    SetChosen(Index);
    // Called after chosen_ is set, so the handler already sees the new choice; clearing the choice
    // calls nothing.
    if (chosen_ >= 0 && OnChoose) OnChoose(chosen_);
}

void TColourCells::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    for (int i = 0; i < Count(); ++i) {
        const QRect cell = CellRect(i);
        // A sunken well: dark above and left, light below and right.
        p.setPen(palette().color(QPalette::Dark));
        p.drawLine(cell.topLeft(), cell.topRight());
        p.drawLine(cell.topLeft(), cell.bottomLeft());
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(cell.bottomLeft(), cell.bottomRight());
        p.drawLine(cell.topRight(), cell.bottomRight());
        // Inset by one pixel so that the fill leaves the bevel lines visible.
        p.fillRect(cell.adjusted(1, 1, -1, -1), Colour(i));
        if (i == chosen_) {
            p.setPen(QPen(palette().color(QPalette::WindowText), 1));
            p.setBrush(Qt::NoBrush);
            // With a one-pixel pen, drawRect reaches one pixel past the rectangle's right and
            // bottom edges, so these uneven offsets put the frame two pixels outside the cell on
            // all four sides.
            p.drawRect(cell.adjusted(-2, -2, 1, 1));
            if (hasFocus()) {
                QStyleOptionFocusRect focus;
                focus.initFrom(this);
                // Set after initFrom, which fills in the rectangle of the whole widget.
                focus.rect = cell.adjusted(-4, -4, 4, 4);
                style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
            }
        }
    }
}

void TColourCells::mousePressEvent(QMouseEvent* Event)
{
    if (Event->button() != Qt::LeftButton) return;
    // Each cell also answers for half the gap around it, so a press slightly beside a colour still
    // picks it. A press further out changes nothing.
    for (int i = 0; i < Count(); ++i)
        if (CellRect(i).adjusted(-Gap / 2, -Gap / 2, Gap / 2, Gap / 2).contains(Event->position().toPoint())) {
            setFocus(Qt::MouseFocusReason);
            Choose(i);
            return;
        }
}

void TColourCells::keyPressEvent(QKeyEvent* Event)
{
    const int rows = (Count() + columns_ - 1) / columns_;
    // With nothing chosen, the first arrow key of whichever direction picks cell 0.
    int col = chosen_ < 0 ? 0 : chosen_ % columns_, row = chosen_ < 0 ? 0 : chosen_ / columns_;
    if (chosen_ >= 0) {
        switch (Event->key()) {
        // Moves wrap within the row or column. Adding columns_ - 1 instead of subtracting 1 keeps
        // the remainder from going negative: column 0 of 8 goes to 7.
        case Qt::Key_Left: col = (col + columns_ - 1) % columns_; break;
        case Qt::Key_Right: col = (col + 1) % columns_; break;
        case Qt::Key_Up: row = (row + rows - 1) % rows; break;
        case Qt::Key_Down: row = (row + 1) % rows; break;
        default: return QWidget::keyPressEvent(Event);  // Enter and Escape go to the dialog
        }
    } else if (Event->key() != Qt::Key_Left && Event->key() != Qt::Key_Right && Event->key() != Qt::Key_Up &&
               Event->key() != Qt::Key_Down) {
        return QWidget::keyPressEvent(Event);
    }
    // A short last row is clamped to its last cell: with 10 colours in 8 columns, Down from 5
    // gives 13, then 9. An empty grid gives -1, which chooses nothing.
    Choose(std::min(row * columns_ + col, Count() - 1));
}

void TColourCells::focusInEvent(QFocusEvent* Event)
{
    // paintEvent draws the focus frame only while hasFocus() holds, so a change of focus has to
    // repaint.
    update();
    QWidget::focusInEvent(Event);
}

void TColourCells::focusOutEvent(QFocusEvent* Event)
{
    update();
    QWidget::focusOutEvent(Event);
}

namespace {

// Qt's 48 standard colours, row by row as its own dialog shows them: it counts them down each
// of its eight columns of six.
std::vector<QColor> StandardColours()
{
    // Position 10 here, row 1 and column 2, takes Qt's colour 2 * 6 + 1 = 13.
    std::vector<QColor> colours;
    for (int row = 0; row < 6; ++row)
        for (int col = 0; col < 8; ++col) colours.push_back(QColorDialog::standardColor(col * 6 + row));
    return colours;
}

// Copies Qt's custom colours as they are when the dialog is built; later changes to them do not
// reach the grid.
std::vector<QColor> OwnColoursKept()
{
    std::vector<QColor> colours;
    for (int i = 0; i < QColorDialog::customCount(); ++i) colours.push_back(QColorDialog::customColor(i));
    return colours;
}

// Compares rgb() values, which leave out alpha and the colour model that QColor's own equality
// would also compare. The first match wins.
int IndexOf(const TColourCells& Cells, const QColor& Colour)
{
    for (int i = 0; i < Cells.Count(); ++i)
        if (Cells.Colour(i).rgb() == Colour.rgb()) return i;
    return -1;
}

}  // namespace

TBasicColorDialog::TBasicColorDialog(const QColor& Initial, QWidget* Owner) : QDialog(Owner), initial_(Initial)
{
    setWindowTitle(QStringLiteral("Barva"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    basic_ = new TColourCells(StandardColours(), 8, this);
    auto* basicLabel = new QLabel(QStringLiteral("&Základní barvy:"), this);
    basicLabel->setBuddy(basic_);
    layout->addWidget(basicLabel);
    layout->addWidget(basic_);

    own_ = new TColourCells(OwnColoursKept(), 8, this);
    auto* ownLabel = new QLabel(QStringLiteral("&Vlastní barvy:"), this);
    ownLabel->setBuddy(own_);
    layout->addWidget(ownLabel);
    layout->addWidget(own_);

    // One cell is chosen at a time, in either grid.
    basic_->OnChoose = [this](int) { own_->SetChosen(-1); };
    own_->OnChoose = [this](int) { basic_->SetChosen(-1); };
    // A colour present in both grids is marked in the basic one only. One found in neither leaves
    // both unmarked.
    if (const int i = IndexOf(*basic_, Initial); i >= 0) basic_->SetChosen(i);
    else if (const int j = IndexOf(*own_, Initial); j >= 0) own_->SetChosen(j);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Storno"), QDialogButtonBox::RejectRole);
    // Enter, which the grids pass on, then presses OK.
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void TBasicColorDialog::showEvent(QShowEvent* Event)
{
    QDialog::showEvent(Event);
    (own_->Chosen() >= 0 ? own_ : basic_)->setFocus(Qt::ActiveWindowFocusReason);
}

// At most one grid has a choice, so the order of the tests does not matter; with none, the initial
// colour comes back unchanged.
QColor TBasicColorDialog::SelectedColour() const
{
    if (basic_->Chosen() >= 0) return basic_->Colour(basic_->Chosen());
    if (own_->Chosen() >= 0) return own_->Colour(own_->Chosen());
    return initial_;
}
