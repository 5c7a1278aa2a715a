// Saving the open project.
#include "platform/message_box.h"
#include "shell/main_form.h"
#include "shell/main_state.h"

void TForm1::VintorImage2Click()
{
    if (Main::CurrentPicture.empty()) {
        ApplicationMessageBox(QStringLiteral("Není co ukládat"), QStringLiteral("Chyba"), MB_ICONERROR);
        return;
    }
    Main::Mask->SaveMaskFile(Main::CurrentPicture + ".mask", Main::Layers, Main::Schemes);
    Main::Modified = false;
    ApplicationMessageBox(QStringLiteral("Soubor byl uložen"), QStringLiteral("Informace"),
                          MB_ICONINFORMATION);
}
