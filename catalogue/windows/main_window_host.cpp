/*
 * Holds the one shared host pointer and lends it out by reference.
 */
#include "catalogue/windows/main_window_host.h"

#include <stdexcept>

namespace {

// Not owned: the host must outlive its users.
TMainWindowHost* host = nullptr;

}  // namespace

void SetMainWindowHost(TMainWindowHost* Host) { host = Host; }

TMainWindowHost& MainWindowHost()
{
    if (!host) throw std::logic_error("the main window is not there yet");
    return *host;
}
