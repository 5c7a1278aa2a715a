#include "platform/application.h"

#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "platform/message_box.h"

namespace {

bool czechQtTexts = false;

// Qt 6 asks for the file types of the file dialog's list ("Folder", "%1 File") under a context
// of their own, while the Czech translation still holds them under the file dialog's: they are
// looked up there too.
class TMovedQtTexts : public QTranslator {
public:
    TMovedQtTexts(const QTranslator& Qt, QObject* Parent) : QTranslator(Parent), qt_(Qt) {}
    bool isEmpty() const override { return false; }
    QString translate(const char* Context, const char* SourceText, const char* Disambiguation, int n) const override
    {
        if (qstrcmp(Context, "QAbstractFileIconProvider") != 0) return {};
        QString text = qt_.translate("QFileDialog", SourceText, Disambiguation, n);
        if (text.isEmpty()) text = qt_.translate("QFileDialog", SourceText, nullptr, n);
        return text;
    }

private:
    const QTranslator& qt_;
};

}  // namespace

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    // Owned by the application; a missing file leaves Qt's English texts. Named by its file: a
    // look-up by locale would consult the system's locale data for nothing.
    auto* translator = new QTranslator(this);
    czechQtTexts = translator->load(QStringLiteral("qtbase_cs"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (!czechQtTexts) return;
    installTranslator(translator);
    installTranslator(new TMovedQtTexts(*translator, this));
}

bool TApplication::CzechQtTexts() { return czechQtTexts; }

void TApplication::SetTitle(const QString& title) { QCoreApplication::setApplicationName(title); }

QString TApplication::ProgramTitle() { return QStringLiteral("Zanteva " ZANTEVA_VERSION); }

QString TApplication::Title() { return QCoreApplication::applicationName(); }

QString TApplication::ProgramDir()
{
    return QDir::cleanPath(QCoreApplication::applicationDirPath());
}

void TApplication::ProcessMessages() { QCoreApplication::processEvents(); }

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ShowException(std::current_exception());
        return false;
    }
}

void Halt(int ExitCode)
{
    std::fflush(nullptr);
    std::exit(ExitCode);
}

void ShowException(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        ShowErrorBox(QString::fromUtf8(e.what()));
    } catch (...) {
        ShowErrorBox(QStringLiteral("Neznámá chyba."));
    }
}
