/*
 * Event loop helpers for tests that wait on timers, signals or deferred work, and a folder for
 * their output.
 */
#include "test_helpers.h"

#include <QEventLoop>
#include <QThread>

namespace testing_support {

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        // Checks once more, as the condition may have come true since the loop tested it.
        if (timer.elapsed() > timeout.count()) return done();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // processEvents() alone leaves deleteLater() objects alive when no outer event loop runs,
        // so they are deleted here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::usleep(200);
    }
    return true;
}

void spin(std::chrono::milliseconds duration) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < duration.count()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::usleep(200);
    }
}

QString artefactDir(const QString& name) {
    QString path = QStringLiteral(VELMORA_ARTEFACT_DIR "/") + name;
    QDir().mkpath(path);
    return path;
}

}  // namespace testing_support
