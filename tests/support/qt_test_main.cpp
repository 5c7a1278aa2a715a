// Test entry for window tests: one application object for the whole run, offscreen, with the
// program's title, and a private runtime folder so Qt does not warn.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>

#include "platform/qt/application.h"

int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir runtime;
    if (!std::getenv("XDG_RUNTIME_DIR")) setenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData(), 1);
    ::testing::InitGoogleTest(&argc, argv);
    TApplication app(argc, argv);
    TApplication::SetTitle(TApplication::ProgramTitle());
    return RUN_ALL_TESTS();
}
