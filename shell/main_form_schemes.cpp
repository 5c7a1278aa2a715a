// The colour schemes: named copies of the layer list, brought back by a click on their row.
#include <QMenu>

#include "model/scheme_commands.h"
#include "platform/bind_handler.h"
#include "platform/input_box.h"
#include "platform/message_box.h"
#include "platform/qt_color.h"
#include "platform/qt_text.h"
#include "shell/main_form.h"
#include "shell/main_state.h"

namespace {

// Stores the layer list under a name and copies it back on request. Row k of the list box is
// element k of project.Schemes, so adding, deleting and renaming change both together. Commands on
// an existing scheme take their index from SelectedScheme and stop when it is negative; each
// completed change marks the project as modified.
const QString SchemeNameCaption = QStringLiteral("Zadejte název schématu");
const QString SchemeNamePrompt = QStringLiteral("Název");

// Any answer but Yes counts as a refusal.
bool Confirmed(const QString& Question)
{
    return ApplicationMessageBox(Question, QStringLiteral("Dotaz"), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

}  // namespace

void TForm1::SetUpSchemeList()
{
    scheme->SetItemHeight(17);
    scheme->SetColor(ToQColor(0xFDF7DF));
    PopupMenu2 = new QMenu(this);
    Pejmenovat1 = PopupMenu2->addAction(QStringLiteral("Přejmenovat"));
    OnTriggered(Pejmenovat1, this, &TForm1::Pejmenovat1Click);
    scheme->PopupMenu = PopupMenu2;
}

// Gives -1 for a row past the stored schemes: with three of them, row 2 gives 2 and row 3 gives
// -1.
int TForm1::SelectedScheme() const
{
    const int k = scheme->ItemIndex();
    return k < int(Main::Project.Schemes.size()) ? k : -1;
}

void TForm1::schemeDblClick()
{
    const int k = SelectedScheme();
    if (k < 0) return;
    TProject& project = Main::Project;
    // The question comes only when layer edits would be overwritten, and a refusal leaves before
    // any flag or layer changes.
    if (project.LayersEdited && !Confirmed(QStringLiteral("Chcete použít dříve uložené schéma?"))) return;
    project.Modified = true;
    project.LayersEdited = false;
    ApplyScheme(project.Layers, project.Schemes[std::size_t(k)]);
    ListBox2->viewport()->repaint();
    UpdateWholePicture();
}

void TForm1::saveNewSchemeClick()
{
    const QString name = InputBox(SchemeNameCaption, SchemeNamePrompt, QString());
    if (name.isEmpty()) return;
    TProject& project = Main::Project;
    project.Schemes.push_back(TScheme{ToCp1250(name), project.Layers});
    // The row shows the name converted back from its stored bytes, just as ShowProject fills the
    // list on opening.
    scheme->Add(FromCp1250(project.Schemes.back().Name));
    project.Modified = true;
}

void TForm1::overwriteSchemeClick()
{
    const int k = SelectedScheme();
    if (k < 0 || !Confirmed(QStringLiteral("Chcete přepsat vybrané schéma?"))) return;
    // Only the saved layers are replaced; the scheme keeps its name and its row.
    Main::Project.Schemes[std::size_t(k)].SavedLayers = Main::Project.Layers;
    Main::Project.Modified = true;
}

void TForm1::VintorImage19Click()
{
    const int k = SelectedScheme();
    if (k < 0 || !Confirmed(QStringLiteral("Chcete smazat zvolené schéma?"))) return;
    // Vector and list lose the same index, so later rows still match: after deleting 1, the former
    // 2 is 1 in both.
    Main::Project.Schemes.erase(Main::Project.Schemes.begin() + k);
    scheme->Delete(k);
    Main::Project.Modified = true;
}

void TForm1::Pejmenovat1Click()
{
    const int k = SelectedScheme();
    if (k < 0) return;
    TScheme& renamed = Main::Project.Schemes[std::size_t(k)];
    // A cancelled box changes nothing, the changed flag included.
    QString name = FromCp1250(renamed.Name);
    if (!InputQuery(SchemeNameCaption, SchemeNamePrompt, name) || name.isEmpty()) return;
    renamed.Name = ToCp1250(name);
    scheme->SetItem(k, FromCp1250(renamed.Name));
    Main::Project.Modified = true;
}
