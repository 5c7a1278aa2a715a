#pragma once
// The overview: one row for every layer of the open project but "Originál" and the sub-layers,
// with the layer's name, the fan deck, shade and paint kind of its shade (looked up in the
// catalogue each time a row is drawn), a swatch and the paint quantity; and the JPEG export of
// the recoloured picture. The main window fills it and shows it modally.
#include <QDialog>
#include <exception>
#include <set>

#include "forms/ui_overview.h"

class QPainter;
class TCatalogue;
class TIBQuery;
class TPaintBox;

class TPrehled : public QDialog, public Ui::TPrehled {
    Q_OBJECT
public:
    // Over the catalogue session whose query it looks its rows up on; null for none.
    explicit TPrehled(TCatalogue* Catalogue, QWidget* parent = nullptr);

    // The creation handler; nothing to do before the first fill.
    void FormCreate() {}

    // One row for each listed layer of the current project, its index as the row's text.
    void FillOverview();
    // Shows the window modally until its close button or its close box closes it.
    int ShowModal();

    // Handlers, public so that tests call them as the user would.
    void ListBox1DrawItem(QPainter& painter, int Index, const QRect& Rect, bool Selected);
    void VintorImage2Click();  // "Zavřít"
    void VintorImage3Click();  // "Uložit s výsledním obarvením": the export; the window stays open
    int PaintBox2Paint(TPaintBox* sender, QPainter& painter);
    int PaintBox3Paint(TPaintBox* sender, QPainter& painter);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ConnectHandlers();
    // The catalogue session's query, on which the look-ups run.
    TIBQuery& CatalogueQuery();
    // Shown once after the paint that met it, in the message loop's error box; a box inside
    // the paint would come back with every repaint.
    void ReportLookupFailure(std::exception_ptr Error);

    // Rows whose look-ups failed since the last fill: drawn without their catalogue lines and
    // not looked up again until the next fill.
    std::set<int> failedRows_;
    bool failureReported_ = false;
    TCatalogue* catalogue_;
};

inline TPrehled* Prehled = nullptr;
