#pragma once
// Runs the event loop until an asynchronous call answers: `start` is handed the callback to call.
#include <QEventLoop>
#include <QTimer>
#include <functional>
#include <optional>

// The answer, or nothing when none came within `timeoutMs`.
template <typename T>
std::optional<T> AwaitCallback(const std::function<void(std::function<void(T)>)>& start, int timeoutMs) {
    std::optional<T> result;
    QEventLoop loop;
    start([&](T value) {
        result = std::move(value);
        loop.quit();
    });
    if (!result) {
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return result;
}
