#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QString>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <qcoro/qcorotask.h>

namespace testing_support {

// Runs the event loop until `done` holds or `timeout` passes; returns whether it held.
bool waitUntil(const std::function<bool()>& done,
               std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Runs the event loop for about `duration`.
void spin(std::chrono::milliseconds duration);

// Drives a coroutine to its end on the event loop and returns its value (rethrows its exception).
template <typename T>
T await(QCoro::Task<T>&& task) {
    return QCoro::waitFor(std::move(task));
}
inline void await(QCoro::Task<>&& task) { QCoro::waitFor(std::move(task)); }

// The folder of generated test artefacts (screenshots, media) under the build folder.
QString artefactDir(const QString& name);

}  // namespace testing_support
