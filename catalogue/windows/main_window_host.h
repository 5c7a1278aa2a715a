#pragma once
// What the catalogue and palette windows need of the main window. The shell fills it in at
// start-up; these windows reach the main window only through it and never include the shell.
// They read the open project and change it only through the named commands below.
#include <QString>
#include <cstdint>

#include "model/project.h"
#include "platform/message_box.h"

class QWidget;

class TMainWindowHost {
public:
    virtual ~TMainWindowHost() = default;

    // The open project, whose layers these windows show.
    virtual const TProject& Project() const = 0;

    // Stores a shade in layer Index, redraws the layer list and the whole picture; an index
    // that no longer names a layer stores nothing.
    virtual void SetLayerShade(int Index, const TLayerShade& Shade) = 0;

    // Stores the paint quantity of layer Index; an index that no longer names a layer stores
    // nothing.
    virtual void SetLayerQuantity(int Index, std::int32_t Quantity) = 0;

    // Gives a free colour to the layer selected in the main window's layer list, which
    // repaints the picture; with no row selected nothing changes. False when no layer took it.
    virtual bool GiveFreeColour(TColor Colour) = 0;

    // The modal message of these windows: the platform's message form with the caller's
    // caption, Czech button captions and the button of DefaultResult as the default, opened
    // above Owner, the window whose command it answers.
    virtual int ShowMessageDialog(const QString& Caption, const QString& Msg, TMsgDlgType DlgType,
                                  unsigned Buttons, int DefaultResult, int HelpContext, QWidget* Owner) = 0;
};

// Set once by the shell at start-up.
void SetMainWindowHost(TMainWindowHost* Host);

// Throws std::logic_error before the shell has set it.
TMainWindowHost& MainWindowHost();
