// The project commands: save, open and import. Each new project is read or written whole before
// anything of the open one is replaced, so a failure at any step leaves the open project as it
// was.
#include <new>
#include <string>
#include <utility>

#include "editor/renderer.h"
#include "model/mask.h"
#include "platform/plain/errors.h"
#include "platform/plain/picture_size.h"
#include "platform/plain/safe_file.h"
#include "platform/qt/file_dialog.h"
#include "platform/qt/message_box.h"
#include "platform/qt/qt_text.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "shell/main_state.h"
#include "shell/open_list_form.h"

namespace {

void ShowError(const char* text) { ApplicationMessageBox(QString::fromUtf8(text), QStringLiteral("Chyba"), MB_ICONERROR); }

constexpr const char* CannotOpen = "Soubor nelze otevřít. Ujistěte se, že existují soubory .bmp a .bmp.mask.";

}  // namespace

void TForm1::VintorImage2Click()
{
    TProject& project = Main::Project;
    if (!project.Open()) {
        ApplicationMessageBox(QStringLiteral("Není co ukládat"), QStringLiteral("Chyba"), MB_ICONERROR);
        return;
    }
    // A failed save raises before the flag is cleared: the project stays marked as changed.
    project.Mask->SaveMaskFile(project.MaskFileName(), project.Layers, project.Schemes);
    project.Modified = false;
    ApplicationMessageBox(QStringLiteral("Soubor byl uložen"), QStringLiteral("Informace"),
                          MB_ICONINFORMATION);
}

void TForm1::VintorImage1Click()
{
    if (Main::Project.Modified &&
        ApplicationMessageBox(QStringLiteral("Chcete uložit změny?"), QStringLiteral("Dotaz"),
                              MB_YESNO | MB_ICONQUESTION) == IDYES)
        VintorImage2Click();  // a failing save ends the open here
    OpenList->FillProjectLists();
    OpenList->ShowModal();
    const std::string chosen = OpenList->SelectedProject;
    if (chosen.empty()) return;  // closed, or an import ran from the list
    OpenProject(chosen);
}

void TForm1::OpenProject(const std::string& PicturePath)
{
    if (!ProjectFilesOpenable(PicturePath)) return ShowError(CannotOpen);
    TProjectFiles files;
    {
        TWhileReading reading(*this);
        try {
            files = ReadProjectFiles(PicturePath);
        } catch (const EMaskFileRefused&) {
            reading.ShowAgain();
            return ShowError("Soubor je špatný");
        } catch (const EProjectMismatch&) {
            reading.ShowAgain();
            return ShowError(CannotOpen);
        }
        ShowProject(PicturePath, std::move(files), false);
        reading.Shown();
    }
}

void TForm1::VintorImage11Click() { ImportProject(TProjectFolder::Exteriors); }

void TForm1::ImportProject(TProjectFolder Folder)
{
    if (Main::Project.Modified) {
        const int answer = ApplicationMessageBox(QStringLiteral("Chcete uložit změny v dokumentu?"),
                                                 QStringLiteral("Dotaz"), MB_YESNOCANCEL);
        if (answer == IDCANCEL) return;
        if (answer == IDYES) VintorImage2Click();  // a failing save ends the import here
    }
    const QString photo = OpenPictureDialog(this, QStringLiteral("Obrázky (jpg)|*.jpg"));
    if (photo.isEmpty()) return;
    // Started from the project list: it closes, and the open that showed it chooses nothing.
    if (OpenList && OpenList->isVisible()) OpenList->reject();
    const std::string target = ProjectPath(Main::ProgramDir, Folder, ImportedPictureName(QStringToUtf8(photo)));
    if (NameTaken(target)) return ShowError("Obrázek daného jména již v databázi existuje.");
    TWhileReading reading(*this);
    ShowProject(target, ImportPhotograph(QStringToUtf8(photo), target), true);
    reading.Shown();
}

// While a second picture is read, nothing is painted, so the display picture's memory and the
// fills' memory go first and two pictures are held, not three: on success the new project is
// shown (the open photograph's memory becoming its display picture), on every other way out
// the open project is drawn again before anything can be painted (a message box).
TForm1::TWhileReading::TWhileReading(TForm1& Form)
    : form_(Form), width_(Form.image->Bitmap().Width()), height_(Form.image->Bitmap().Height())
{
    form_.image->ReleaseBitmap();
    Main::Edit.FillWorkspace.Release();
}

TForm1::TWhileReading::~TWhileReading()
{
    try {
        ShowAgain();
    } catch (...) {
        // Out of memory again: the picture stays unpainted, the project open.
    }
}

void TForm1::TWhileReading::ShowAgain()
{
    if (shown_) return;
    shown_ = true;
    form_.SetDisplayPictureSize(width_, height_);
    form_.UpdateWholePicture();
}

void TForm1::ShowProject(const std::string& PicturePath, TProjectFiles&& Files, bool Reset)
{
    EraseCursorOutline();
    // The only step that can fail comes first: the display picture at zoom 1. The redraw at the
    // end writes every pixel of it when the files agree in size, so it need not be cleared, and
    // the open photograph's memory, no longer needed then, becomes it when it has that size, so
    // that three pictures are never held at once. A new one is refused before it is allocated
    // when memory is short, since the system would end the program once the redraw used memory
    // that it does not have.
    TProject& project = Main::Project;
    const int w = Files.Photo.Width(), h = Files.Photo.Height();
    const bool drawnWhole = Files.Mask && WholeRedrawWritesEveryPixel(Files.Photo, *Files.Mask, 1.0f, w, h);
    if (!drawnWhole || !image->SetBitmapSizeForRedrawFrom(project.Photo, w, h)) {
        CheckPictureFitsInMemory(w, h, PictureBytes(w, h), PicturePath);
        try {
            if (drawnWhole)
                image->SetBitmapSizeForRedraw(w, h, TBitmap24::BytesFor(w, h));
            else
                image->SetBitmapSize(w, h);
        } catch (const std::bad_alloc&) {
            throw EInOutError("Obrázek " + QuotedFileName(PicturePath) + " (" + std::to_string(w) + " × " +
                              std::to_string(h) + " bodů) nelze zobrazit: nevejde se do paměti.");
        }
    }
    Main::Edit.CursorShown = false;
    project.CurrentPicture = PicturePath;
    project.Photo = std::move(Files.Photo);
    project.Mask = std::move(Files.Mask);
    if (Reset) {
        ResetProject();  // "Originál" alone, no scheme, the pencil, an empty history
    } else {
        project.Layers = std::move(Files.Layers);
        project.NoteLayersReplaced();
        project.Schemes = std::move(Files.Schemes);
        Main::Edit.Undo.Clear();
        Main::Edit.FillWorkspace.Release();
        ListBox2->Clear();
        for (const TLayer& layer : project.Layers) ListBox2->Add(FromCp1250(layer.Name));
        scheme->Clear();
        for (const TScheme& s : project.Schemes) scheme->Add(FromCp1250(s.Name));
        LayersReplaced();
    }
    Main::Edit.ZoomFactor = 1.0f;
    UpdateWholePicture();
}
