#pragma once
// Finding a window's controls by object name in window tests.
#include <QWidget>
#include <cstdlib>

// The child control of `window` named `name`. A missing control stops the run: every check after it
// would fail for that reason alone.
template <class T> T* Child(const QWidget& window, const char* name) {
    T* w = window.findChild<T*>(QString::fromLatin1(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}
template <class T> T* Child(const QWidget* window, const char* name) {
    return Child<T>(*window, name);
}
