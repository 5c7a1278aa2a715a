// Program entry: title, splash while the windows are created, then the message loop, which
// shows the main window maximized.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <exception>

#include "platform/qt/application.h"
#include "platform/qt/end_signals.h"
#include "shell/forms.h"
#include "shell/main_form.h"
#include "shell/splash_form.h"
#include "shell/startup.h"

int main(int argc, char** argv)
{
    // Mouse coordinates are display pixels of the picture: no scaling by the screen's density.
    if (qEnvironmentVariableIsEmpty("QT_ENABLE_HIGHDPI_SCALING")) qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    TApplication app(argc, argv);
    TApplication::setQuitOnLastWindowClosed(false);
    TApplication::SetTitle(TApplication::ProgramTitle());
    // A signal ends the message loop (and any box in it) without a question: nobody is there to
    // answer one, and nothing is saved. Its exit code says which signal it was.
    InstallEndSignals();
    WatchEndSignals([](int Signal) { QCoreApplication::exit(EndSignalExitCode(Signal)); });
    TTickSource ticks = SystemTicks();
    ticks.Sleep = [](std::uint32_t Ms) { SleepUnlessEnded(Ms); };  // a signal cuts the splash short
    try {
        ShowSplashWhileCreating(std::make_unique<TSplashForm>(), 5, ticks, CreateForms);
    } catch (...) {
        ShowException(std::current_exception());
        FreeForms();
        return 1;
    }
    if (const int ended = EndSignal()) {
        FreeForms();
        return EndSignalExitCode(ended);
    }
    // Without a window manager (a bare X server) maximizing does nothing: fill the screen first.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        Form1->setGeometry(screen->availableGeometry());
    Form1->showMaximized();
    const int result = app.exec();
    FreeForms();
    return result;
}
