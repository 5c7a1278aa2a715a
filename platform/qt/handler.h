#pragma once
// Runs an event handler so that no exception unwinds through Qt's own frames: one that leaves
// the handler is shown in the error box captioned with the program's title, and the program
// goes on.
#include <exception>
#include <utility>

#include "platform/qt/application.h"

template <class F>
bool RunHandler(F&& handler)
{
    try {
        std::forward<F>(handler)();
        return true;
    } catch (...) {
        ShowException(std::current_exception());
        return false;
    }
}
