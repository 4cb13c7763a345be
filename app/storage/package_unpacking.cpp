/*
 * Runs works one after another on a pool thread and carries their progress and outcome back to
 * this object's own thread by queued calls. The two hashes are changed in start() and in those
 * queued calls, so they need no lock as long as callers stay on that thread. The worker itself
 * shares just the atomic stop flag.
 */
#include "app/storage/package_unpacking.h"

#include <QMetaObject>
#include <QPointer>
#include <exception>
#include <memory>
#include <stdexcept>

namespace app {

PackageUnpacking& PackageUnpacking::instance() {
    static PackageUnpacking unpacking;
    return unpacking;
}

PackageUnpacking::PackageUnpacking() { m_worker.setMaxThreadCount(1); }

PackageUnpacking::~PackageUnpacking() {
    // A half-written package is unpacked again at the next start; the program does not wait for it.
    m_stopping = true;
    // The worker uses a plain `this`, so it must have ended before the members go; a work under
    // way stops at its next progress report, which throws.
    m_worker.waitForDone();
}

std::optional<int> PackageUnpacking::progress(const QString& key) const {
    const auto found = m_running.constFind(key);
    if (found == m_running.constEnd()) return std::nullopt;
    return *found;
}

bool PackageUnpacking::start(const QString& key, Work work, Done done) {
    if (m_running.contains(key)) return false;
    m_running.insert(key, 0);
    m_errors.remove(key);
    Q_EMIT changed(key);
    QPointer<PackageUnpacking> self(this);
    auto shown = std::make_shared<std::atomic<int>>(0);
    m_worker.start([this, self, key, shown, work = std::move(work), done = std::move(done)] {
        const Progress progress = [this, self, key, shown](int percent) {
            if (m_stopping) throw std::runtime_error("The program is quitting.");
            // Repeated percentages post nothing; a first report of 0 is dropped too, as start()
            // has already entered 0.
            if (shown->exchange(percent) == percent) return;
            QMetaObject::invokeMethod(
                this,
                [self, key, percent] {
                    if (!self || !self->m_running.contains(key)) return;
                    self->m_running[key] = percent;
                    Q_EMIT self->changed(key);
                },
                Qt::QueuedConnection);
        };
        std::optional<QString> value;
        QString error;
        try {
            value = work(progress);
        } catch (const std::exception& failure) {
            error = QString::fromUtf8(failure.what());
        } catch (...) {
            error = QStringLiteral("Unknown error");
        }
        if (m_stopping) return;
        QMetaObject::invokeMethod(
            this,
            [self, key, value, error, done] {
                if (!self) return;
                // The key is released before `done` runs, so `done` may start the same key again.
                self->m_running.remove(key);
                if (!value) self->m_errors.insert(key, error);
                if (done) done(value, error);
                Q_EMIT self->changed(key);
            },
            Qt::QueuedConnection);
    });
    return true;
}

}  // namespace app
