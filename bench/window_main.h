#pragma once
// The main function of the benchmarks that drive the real main window: offscreen unless
// QT_QPA_PLATFORM names a platform, the window made as the program makes it, the benchmarks run
// with it in Form, and the project given back before the window goes.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <functional>

#include "shell/main_form.h"
#include "shell/main_state.h"

namespace window_main {

// Prepare runs once the window is made and before the benchmarks; Shown: the window is laid out
// at 1000 x 700 and shown, as a user sees it.
inline int Run(int argc, char** argv, TForm1*& Form, bool Shown, const std::function<void(TForm1&)>& Prepare = {})
{
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    TForm1 window;
    window.FormCreate();
    Form = &window;
    if (Prepare) Prepare(window);
    if (Shown) {
        window.resize(1000, 700);
        window.show();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Main::Project = TProject{};
    Form = nullptr;
    return 0;
}

}  // namespace window_main
