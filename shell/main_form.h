#pragma once
// The main window: the top bar with the project commands, the layer and scheme lists, the tool
// panel of the mask view and the picture in its scroll box. Its handlers call into plain code;
// the project itself lives in the module state (main_state.h).
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "editor/edit_state.h"
#include "editor/photo_rect.h"
#include "editor/recolor.h"
#include "forms/ui_main.h"
#include "model/layer.h"
#include "model/project_files.h"
#include "platform/plain/color.h"
#include "platform/qt/message_box.h"

class QAction;
class QCloseEvent;
class QMenu;
class TPaintBox;
class QPainter;

class TForm1 : public QWidget, public Ui::TForm1 {
    Q_OBJECT
public:
    // Builds the window's components; the creation handler runs after the global form
    // variable has been set (CreateForm).
    explicit TForm1(QWidget* parent = nullptr);

    // The creation handler: program folder, project folders, empty project, editing defaults.
    void FormCreate();

    // Redraws photograph columns X1..X2, rows Y1..Y2 of the picture (clamped to it); nothing
    // while no project is open.
    void UpdateRegion(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2,
                      bool Redraw = true);
    // The same for several regions in turn (a line's rows), with the outline, the scroll
    // positions and the repaint done once; RowsAscend as RenderRegions takes it.
    void UpdateRegions(const std::vector<TPhotoRect>& Regions, bool Redraw = true, bool RowsAscend = false);
    // The same over the whole picture, whatever its size.
    void UpdateWholePicture(bool Redraw = true);

    void ResetProject();

    // The view: the tool panel is shown exactly in the mask view.
    bool MaskView() const { return !Panel5->isHidden(); }

    // Handlers, public so that the other windows and the tests can call them as the user would.
    void VintorImage13Click();  // switch between the colour view and the mask view
    void VintorImage18Click();  // help
    void VintorImage2Click();   // save the mask file of the open project

    // Project files (main_form_project.cpp).
    void VintorImage1Click();   // open a project chosen in the project list
    void VintorImage11Click();  // import a JPEG photograph as a new exterior project
    // Imports into either project folder; the project list's interior import comes here too.
    void ImportProject(TProjectFolder Folder);
    // Opens the project of that picture; the open project stays as it was when it cannot.
    void OpenProject(const std::string& PicturePath);
    // Returns whether the window may close.
    bool FormClose();

    // The colour schemes (main_form_schemes.cpp).
    void schemeDblClick();       // a click or a keyboard move on a row applies its scheme
    void saveNewSchemeClick();
    void overwriteSchemeClick();
    void VintorImage19Click();   // delete the selected scheme
    void Pejmenovat1Click();     // rename the selected scheme
    QMenu* PopupMenu2 = nullptr;
    QAction* Pejmenovat1 = nullptr;

    // The overview and the JPEG export (main_form_export.cpp).
    void VintorImage20Click();   // fills the overview and shows it modally
    // Asks for a file and writes the picture as the current view shows it, at the
    // photograph's full size, as JPEG.
    void SaveRecoloredPicture();

    // The modal message of the catalogue windows, opened above Owner; it uses nothing else of
    // the main window.
    int ShowMessageDialog(const QString& Caption, const QString& Msg, TMsgDlgType DlgType,
                          unsigned Buttons, int DefaultResult, int HelpContext, QWidget* Owner);

    // The layer list and its commands (main_form_layers.cpp).
    void ListBox2DrawItem(TListBox* Control, QPainter& painter, int Index, const QRect& Rect, bool Selected);
    void ListBox2MouseDown(TListBox* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void ListBox2Click();                // the click areas of the selected row
    void ListBox2DblClick();             // "Vlastnosti": edit the selected layer
    void VintorImage14Click();           // "Vybrat všechny vrstvy"
    void VintorImage15Click();           // "Zrušit výběr vrstev"
    void VintorImage16Click();           // "Vytvořit novou vrstvu masky"
    void removeLayerClick();             // "Smazat vrstvu"
    void Nastavitoriginlnbarvu1Click();  // "Nastavit originální barvu"
    void cleanLayerClick();              // "Vyčistit vrstvu"
    void Povolitpodditvrstvu1Click();    // "Povolit/podřídit vrstvu"
    // Takes the layer dialog's record back (Accept) or drops it; Index is the layer it was
    // opened for, -1 for a new one, LostLayerIndex when the layers changed under it.
    void ApplyLayerProperties(TLayer Layer, int Index, bool Accept);

    int PaintBox1Paint(TPaintBox* sender, QPainter& painter);
    int PaintBox2Paint(TPaintBox* sender, QPainter& painter);
    int PaintBox3Paint(TPaintBox* sender, QPainter& painter);
    int PaintBox4Paint(TPaintBox* sender, QPainter& painter);

    // The help page that the help button opens; tests replace the opener.
    std::function<void(const QString& path)> OpenDocument;

    // Seams to the other windows, filled by the window at the other end when it is created.
    // A wall-colour measure of a press on the picture (none when no pixel of its square lies
    // inside the photograph) for the layer properties dialog, which then comes to the front.
    std::function<void(std::optional<TColor> Measured)> WallColorMeasured = [](std::optional<TColor>) {};
    // The catalogue window bound to layer Index (the layer pick and the layer list's swatch).
    std::function<void(int Index)> ShowCatalogueForLayer = [](int) {};
    // After layers were removed or the whole list replaced: the windows that were bound to a
    // layer show that they no longer are.
    std::function<void()> LayersReplaced = [] {};

    // Editing the mask: the picture's mouse handlers (display pixels), the tool panel's
    // buttons and option bar, the undo history, zoom and the cursor outline.
    void imageMouseDown(Qt::MouseButton Button, int X, int Y);
    void imageMouseMove(Qt::MouseButtons Buttons, Qt::KeyboardModifiers Shift, int X, int Y);
    void VintorImage4Click();  // pencil
    void VintorImage5Click();  // tolerance fill
    void VintorImage6Click();  // full fill
    void VintorImage7Click();  // lines
    void VintorImage8Click();  // pick layer
    void trackBarChange();
    void undoClick();
    void redoClick();
    void VintorImage9Click();   // zoom in
    void VintorImage10Click();  // zoom out
    void ClearUndoHistory();
    void StampPencil(std::int32_t X, std::int32_t Y);
    void FillAt(std::int32_t X, std::int32_t Y);
    // Every code that reads or redraws the display picture erases the outline first.
    void EraseCursorOutline();
    void DrawCursorOutline();
    void SaveScrollPosition();
    void RestoreScrollPosition();
    // Gives the display picture a new size; the outline goes with the old pixels.
    void SetDisplayPictureSize(int Width, int Height);
    // Runs Work on the picture drawn at zoom 1 while the scroll box does not repaint; the zoom,
    // the picture's size, the repainting and the scroll positions come back on every way out.
    void RunAtZoomOne(const std::function<void()>& Work);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ConnectHandlers();
    // The display picture given up while a new project's picture is read (main_form_project.cpp).
    class TWhileReading {
    public:
        explicit TWhileReading(TForm1& Form);
        ~TWhileReading();
        TWhileReading(const TWhileReading&) = delete;
        TWhileReading& operator=(const TWhileReading&) = delete;
        // The open project drawn again, now (before a message box).
        void ShowAgain();
        // The new project is shown: nothing to do on the way out.
        void Shown() { shown_ = true; }

    private:
        TForm1& form_;
        const int width_, height_;  // the display picture's size before
        bool shown_ = false;
    };
    // Makes the files the open project, at zoom 1, without a selected layer.
    void ShowProject(const std::string& PicturePath, TProjectFiles&& Files, bool Reset);
    void ConnectLayerHandlers();
    void SetUpSchemeList();
    int SelectedScheme() const;  // the selected row of the scheme list, -1 when none
    void ConnectEditingHandlers();
    void ShowToolChosen(TTool Tool, TVintorImage* Button);
    void RunFill(std::int32_t X, std::int32_t Y);
    void DrawLineTo(std::int32_t X, std::int32_t Y, std::uint8_t Layer);
    void PickLayerAt(std::int32_t X, std::int32_t Y);
    int PaintStripOf(QLabel* strip, QPainter& painter);

    // The layers' recolouring, kept from one redraw to the next while their colours stay.
    TRecolorTables recolorTables_;
    // The rows the last line segment painted, kept so that a segment allocates nothing for them.
    std::vector<TPhotoRect> lineRows_;
};
