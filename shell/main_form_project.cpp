// Saving the open project.
#include "platform/message_box.h"
#include "shell/main_form.h"
#include "shell/main_state.h"

void TForm1::VintorImage2Click()
{
    TProject& project = Main::Project;
    if (!project.Open()) {
        ApplicationMessageBox(QStringLiteral("Není co ukládat"), QStringLiteral("Chyba"), MB_ICONERROR);
        return;
    }
    project.Mask->SaveMaskFile(project.MaskFileName(), project.Layers, project.Schemes);
    project.Modified = false;
    ApplicationMessageBox(QStringLiteral("Soubor byl uložen"), QStringLiteral("Informace"),
                          MB_ICONINFORMATION);
}
