// The message of the catalogue windows on the platform's message form.
#include "platform/message_form.h"
#include "shell/main_form.h"

namespace {

// The platform's English captions that the program shows in Czech; any other caption stays.
QString CzechCaption(const QString& Caption)
{
    if (Caption == QLatin1String("&Yes")) return QStringLiteral("&Ano");
    if (Caption == QLatin1String("&No")) return QStringLiteral("&Ne");
    if (Caption == QLatin1String("Cancel")) return QStringLiteral("Storno");
    return Caption;
}

}  // namespace

int TForm1::ShowMessageDialog(const QString& Caption, const QString& Msg, TMsgDlgType DlgType,
                              unsigned Buttons, int DefaultResult, int HelpContext, QWidget* Owner)
{
    const std::unique_ptr<TMessageForm> form = CreateMessageDialog(Msg, DlgType, Buttons);
    form->SetOwner(Owner);
    form->SetCaption(Caption);
    form->HelpContext = HelpContext;
    TButton* first = nullptr;
    bool anyDefault = false;
    for (int i = 0; i < form->ComponentCount(); ++i) {
        auto* button = dynamic_cast<TButton*>(form->Components(i));
        if (!button) continue;
        if (!first) first = button;
        // The platform's own default loses its mark unless it answers DefaultResult.
        button->SetDefault(button->ModalResult() == DefaultResult);
        button->SetCaption(CzechCaption(button->Caption()));
        if (button->Default()) {
            form->SetActiveControl(button);
            anyDefault = true;
        }
    }
    // With no button answering DefaultResult, the first button takes the focus; Enter presses
    // it, as Enter presses the focused button where the program comes from. Without this the
    // user's Enter would do nothing at all.
    if (!anyDefault && first) first->SetDefault(true);
    return form->ShowModal();
}
