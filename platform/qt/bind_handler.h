#pragma once
// Binds a window's event handler to a component's signal, run through RunHandler so that no
// exception crosses Qt's event loop.
#include <QAction>
#include <QObject>

#include "platform/qt/handler.h"

// A component with a clicked() signal: a picture button, a push button.
template <class Component, class Window>
void OnClicked(Component* component, Window* window, void (Window::*handler)())
{
    QObject::connect(component, &Component::clicked, window,
                     [window, handler] { RunHandler([&] { (window->*handler)(); }); });
}

template <class Window>
void OnTriggered(QAction* action, Window* window, void (Window::*handler)())
{
    QObject::connect(action, &QAction::triggered, window,
                     [window, handler] { RunHandler([&] { (window->*handler)(); }); });
}
