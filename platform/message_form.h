#pragma once
// The class library's message form: built, not shown, from a message, a dialog type and a set
// of buttons, so that a caller can change its caption, its default button and the buttons'
// captions before showing it. The buttons carry the library's own English captions ("&Yes",
// "&No", "OK", "Cancel") and modal results (IDYES, IDNO, IDOK, IDCANCEL).
#include <QDialog>
#include <QPushButton>
#include <memory>
#include <vector>

#include "platform/message_box.h"

// A push button with the library's caption, modal result and default mark.
class TButton : public QPushButton {
public:
    TButton(const QString& Caption, int ModalResult, QWidget* Parent);

    QString Caption() const { return text(); }
    void SetCaption(const QString& Caption) { setText(Caption); }
    int ModalResult() const { return modalResult_; }
    bool Default() const { return isDefault(); }
    void SetDefault(bool Default) { setDefault(Default); }

private:
    int modalResult_;
};

class TMessageForm : public QDialog {
public:
    explicit TMessageForm(QWidget* Parent = nullptr);

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& Caption) { setWindowTitle(Caption); }
    // The window the form answers: the form opens above it (dialog_owner.h).
    void SetOwner(QWidget* Owner) { setParent(Owner, windowFlags()); }
    int HelpContext = 0;

    // The components in the order they were created: the icon, the message, then the buttons.
    int ComponentCount() const { return int(components_.size()); }
    QWidget* Components(int Index) const { return components_.at(std::size_t(Index)); }

    // The control that has the focus when the form opens.
    QWidget* ActiveControl() const { return activeControl_; }
    void SetActiveControl(QWidget* Control) { activeControl_ = Control; }

    // Shows the form modally (through the modal hook in tests) and returns the modal result of
    // the button pressed; closing the form without a button gives IDCANCEL.
    int ShowModal();

private:
    friend std::unique_ptr<TMessageForm> CreateMessageDialog(const QString&, TMsgDlgType, unsigned);
    void AddComponent(QWidget* Component) { components_.push_back(Component); }
    void showEvent(QShowEvent* Event) override;
    // The active control, or else the first button, as the original platform focuses it.
    QWidget* FocusOnShow() const;

    std::vector<QWidget*> components_;
    QWidget* activeControl_ = nullptr;
};

// The form of Msg with the icon of DlgType and one button per member of Buttons, in the order
// Yes, No, OK, Cancel. As the library does, the OK or else the Yes button is its default.
std::unique_ptr<TMessageForm> CreateMessageDialog(const QString& Msg, TMsgDlgType DlgType, unsigned Buttons);
