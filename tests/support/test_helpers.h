#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <exception>
#include <functional>
#include <optional>
#include <qcoro/qcorotask.h>

namespace testing_support {

// Runs the event loop until `done` holds or `timeout` passes; returns whether it held.
bool waitUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Runs the event loop for about `duration`.
void spin(std::chrono::milliseconds duration);

namespace detail {
// QCoro's waitFor does not end its loop when the task throws: catch inside, rethrow outside.
template <typename T>
QCoro::Task<std::optional<T>> catching(QCoro::Task<T> task, std::exception_ptr& error) {
    try {
        co_return co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
        co_return std::nullopt;
    }
}
inline QCoro::Task<bool> catching(QCoro::Task<> task, std::exception_ptr& error) {
    try {
        co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
    co_return true;
}
}  // namespace detail

// Drives a coroutine to its end on the event loop and returns its value (rethrows its exception).
template <typename T>
T await(QCoro::Task<T>&& task) {
    std::exception_ptr error;
    auto result = QCoro::waitFor(detail::catching(std::move(task), error));
    if (error) std::rethrow_exception(error);
    return std::move(*result);
}
inline void await(QCoro::Task<>&& task) {
    std::exception_ptr error;
    QCoro::waitFor(detail::catching(std::move(task), error));
    if (error) std::rethrow_exception(error);
}

// The folder of generated test artefacts (screenshots, media) under the build folder.
QString artefactDir(const QString& name);

}  // namespace testing_support
