// Program entry: title, splash while the windows are created, then the message loop, which
// shows the main window maximized.
#include <QGuiApplication>
#include <QScreen>
#include <exception>

#include "platform/qt/application.h"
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
    try {
        ShowSplashWhileCreating(std::make_unique<TSplashForm>(), 5, SystemTicks(), CreateForms);
    } catch (...) {
        ShowException(std::current_exception());
        FreeForms();
        return 1;
    }
    // Without a window manager (a bare X server) maximizing does nothing: fill the screen first.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        Form1->setGeometry(screen->availableGeometry());
    Form1->showMaximized();
    const int result = app.exec();
    FreeForms();
    return result;
}
