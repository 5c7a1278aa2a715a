#pragma once
// The colour dialog in its basic form, as the palette window asks for it: a grid of basic colours
// and a grid of the user's own colours, OK and Storno, and no spectrum, no colour fields and no
// picking from the screen. Qt's colour dialog has no such form of its own. The user's own colours
// are the ones Qt's full colour dialog keeps (QColorDialog::customColor), so a colour added there
// in the layer dialog shows here too.
#include <QColor>
#include <QDialog>
#include <functional>
#include <vector>

// A grid of colour cells: a click or the arrow keys choose one, which shows framed.
class TColourCells : public QWidget {
public:
    TColourCells(std::vector<QColor> Colours, int Columns, QWidget* Parent);

    static constexpr int CellWidth = 20, CellHeight = 16, Gap = 5;

    int Count() const { return static_cast<int>(colours_.size()); }
    QColor Colour(int Index) const { return colours_.at(static_cast<std::size_t>(Index)); }
    // The chosen cell, -1 when none.
    int Chosen() const { return chosen_; }
    void SetChosen(int Index);
    // The cell's rectangle in the grid's pixels.
    QRect CellRect(int Index) const;

    // After the user chose a cell.
    std::function<void(int Index)> OnChoose;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mousePressEvent(QMouseEvent* Event) override;
    void keyPressEvent(QKeyEvent* Event) override;
    void focusInEvent(QFocusEvent* Event) override;
    void focusOutEvent(QFocusEvent* Event) override;

private:
    void Choose(int Index);

    std::vector<QColor> colours_;
    int columns_;
    int chosen_ = -1;
};

class TBasicColorDialog : public QDialog {
public:
    // Opens on Initial: its cell is chosen when a grid holds that colour.
    explicit TBasicColorDialog(const QColor& Initial, QWidget* Owner = nullptr);

    TColourCells* BasicColours() const { return basic_; }
    TColourCells* OwnColours() const { return own_; }
    // The chosen cell's colour; the colour it opened on while no cell is chosen.
    QColor SelectedColour() const;

protected:
    // The grid of the chosen cell has the focus, so the arrow keys move the choice at once.
    void showEvent(QShowEvent* Event) override;

private:
    TColourCells* basic_;
    TColourCells* own_;
    QColor initial_;
};
