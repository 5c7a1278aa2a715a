#pragma once
// Finding a component of a window by its name: nullptr when the window has none of that name
// and kind.
#include <QObject>
#include <QString>

template <class T = QObject>
T* FindComponent(const QObject* form, const QString& name)
{
    return form ? form->findChild<T*>(name) : nullptr;
}
