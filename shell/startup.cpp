#include "shell/startup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include "catalogue/windows/catalogue_form.h"
#include "catalogue/windows/palette_form.h"
#include "catalogue/windows/program_catalogue.h"
#include "shell/forms.h"
#include "shell/layer_form.h"
#include "shell/main_form.h"
#include "shell/parent_chooser_form.h"
#include "shell/main_window_host.h"
#include "shell/open_list_form.h"
#include "shell/overview_form.h"

std::uint32_t SplashRemainingMs(std::uint32_t Seconds, std::uint32_t t0, std::uint32_t t1)
{
    const std::uint32_t elapsed = t1 - t0;
    const std::uint32_t minimum = Seconds * 1000u;
    return minimum > elapsed ? minimum - elapsed : 0;
}

void ShowAndPaintNow(QWidget& window)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.move(screen->geometry().center() - window.rect().center());
    window.show();
    // The window system maps the window asynchronously; only this first paint may process
    // messages, before any other window exists. Later the splash keeps this picture.
    QElapsedTimer timer;
    timer.start();
    while (window.windowHandle() && !window.windowHandle()->isExposed() && timer.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    window.repaint();
}

void ShowSplashWhileCreating(std::unique_ptr<QWidget> Splash, std::uint32_t Seconds,
                             const TTickSource& Ticks, const std::function<void()>& CreateForms)
{
    ShowAndPaintNow(*Splash);
    const std::uint32_t t0 = Ticks.GetTickCount();
    CreateForms();  // a failure frees the splash on the way out
    const std::uint32_t rest = SplashRemainingMs(Seconds, t0, Ticks.GetTickCount());
    if (rest > 0) Ticks.Sleep(rest);
    Splash.reset();
}

namespace {

std::unique_ptr<TForm1Host> mainHost;
std::unique_ptr<TCatalogue> catalogue;

}  // namespace

void CreateForms()
{
    CreateForm(Form1);
    // The catalogue windows created after it reach it through the host.
    mainHost = std::make_unique<TForm1Host>(*Form1);
    SetMainWindowHost(mainHost.get());
    CreateForm(eLayer);
    // The session loads the database client library; the catalogue window connects and fills it.
    catalogue = ProgramCatalogue();
    CreateForm(barvy, *catalogue);
    ConnectCatalogueWindow();
    CreateForm(TPaleta, *catalogue, *barvy);
    CreateForm(Prehled, catalogue.get());  // the overview, after the palette window
    CreateForm(Form2);
    CreateForm(OpenList);
}

void ConnectCatalogueWindow()
{
    Form1->ShowCatalogueForLayer = [](int Index) {
        if (barvy) barvy->ShowForLayer(Index);
    };
    Form1->LayersReplaced = [] {
        if (barvy) barvy->ShowBinding();
    };
}

void FreeForms()
{
    delete OpenList;
    OpenList = nullptr;
    delete Form2;
    Form2 = nullptr;
    delete Prehled;
    Prehled = nullptr;
    delete TPaleta;
    TPaleta = nullptr;
    delete barvy;
    barvy = nullptr;
    catalogue.reset();  // disconnects
    delete eLayer;
    eLayer = nullptr;
    SetMainWindowHost(nullptr);
    mainHost.reset();
    delete Form1;
    Form1 = nullptr;
}
