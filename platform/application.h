#pragma once
// The application object: its title (the task bar text and the caption of the error box), the
// program folder, processing pending messages, and the one place where an exception that leaves
// an event handler is shown instead of crossing Qt's event loop.
#include <QApplication>
#include <QString>

class TApplication : public QApplication {
public:
    // Installs Qt's own Czech translation, so that the standard dialogs and buttons (the open
    // and save dialogs, the colour dialog) speak the program's language.
    TApplication(int& argc, char** argv);

    // Whether Qt's Czech translation was found and installed (Debian's qt6-translations-l10n).
    static bool CzechQtTexts();

    // The title is kept as the application name: setApplicationDisplayName would append itself
    // to every window caption.
    static void SetTitle(const QString& title);
    // "Zanteva" and the version of the build, as the program sets its title.
    static QString ProgramTitle();
    static QString Title();

    // The folder of the executable, without a trailing separator.
    static QString ProgramDir();

    static void ProcessMessages();

    bool notify(QObject* receiver, QEvent* event) override;
};

// Ends the program at once with the exit code: no further message is processed, no window is
// closed or asked anything, nothing is saved.
[[noreturn]] void Halt(int ExitCode);

// Shows an exception caught at the edge of an event handler in the error box. Used by notify
// and by handlers that run outside it (a paint handler catches its own and never shows a box).
void ShowException(std::exception_ptr error);
