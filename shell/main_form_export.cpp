// The overview command of the top bar and the JPEG export of the recoloured picture.
#include <new>

#include "platform/errors.h"
#include "platform/file_dialog.h"
#include "platform/jpeg_file.h"
#include "platform/message_box.h"
#include "platform/qt_text.h"
#include "platform/safe_file.h"
#include "shell/main_form.h"
#include "shell/main_state.h"
#include "shell/overview_form.h"

void TForm1::VintorImage20Click()
{
    Prehled->FillOverview();
    Prehled->ShowModal();
}

// The picture as the current view shows it, drawn at the photograph's full size into the display
// picture and encoded from there. The zoom, the display picture's size, the scroll positions and
// the cursor outline come back on every way out, a failed write included, so the window never
// stays at zoom 1 behind the user's back.
void TForm1::SaveRecoloredPicture()
{
    if (!Main::Project.Open()) {
        ApplicationMessageBox(QStringLiteral("Není co ukládat"), QStringLiteral("Chyba"), MB_ICONERROR);
        return;
    }
    const QString chosen = SaveFileDialog(
        this, QStringLiteral("Obrázky JPG (*.jpg)|*.jpg|Všechny soubory (*.*)|*.*"), QStringLiteral("jpg"));
    if (chosen.isEmpty()) return;
    const std::string file = QStringToUtf8(chosen);
    // At zoom 1 the export changes no pixel of the picture but the outline, which it erases:
    // drawing the outline again is all that is left to do, on every way out.
    struct TOutlineBack {
        TForm1& form;
        const bool atOne;
        ~TOutlineBack()
        {
            if (atOne) form.DrawCursorOutline();
        }
    } outlineBack{*this, Main::Edit.ZoomFactor == 1.0f};
    try {
        RunAtZoomOne([&] {
            if (outlineBack.atOne) UpdateWholePicture();  // else the switch to 1 drew it
            EraseCursorOutline();  // the outline is no part of the picture
            SaveJpegFile(file, image->Bitmap());
        });
    } catch (const std::bad_alloc&) {
        ThrowCannotSave(file, "obrázek v plné velikosti se nevejde do paměti");
    }
}
