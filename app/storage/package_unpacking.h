#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QThreadPool>
#include <atomic>
#include <functional>
#include <optional>

namespace app {

// Downloaded packages being unpacked, one at a time on a worker thread of their own so the GUI
// never waits on the disk, and how far each has got (the download cards show it).
class PackageUnpacking : public QObject {
    Q_OBJECT
public:
    // Reports a percentage from the worker; throws to stop the work when unpacking is shutting down.
    using Progress = std::function<void(int percent)>;
    // Runs on the worker; gives the outcome's value (a path) or throws with the reason.
    using Work = std::function<QString(const Progress& progress)>;
    // Runs on the GUI thread with the work's value, or with its failure's text.
    using Done = std::function<void(const std::optional<QString>& value, const QString& error)>;

    static PackageUnpacking& instance();
    ~PackageUnpacking() override;

    // Starts `work` under `key` unless work under that key is under way (then false).
    bool start(const QString& key, Work work, Done done);
    bool isRunning(const QString& key) const { return m_running.contains(key); }
    // The percentage of the work under way, or none.
    std::optional<int> progress(const QString& key) const;
    // Why the last work under `key` failed; empty when it did not, or once it is started again.
    QString lastError(const QString& key) const { return m_errors.value(key); }
    // Waits for the work under way (tests).
    void waitForDone() { m_worker.waitForDone(); }

Q_SIGNALS:
    // The progress, the running state or the last failure of `key` changed.
    void changed(const QString& key);

private:
    PackageUnpacking();

    QThreadPool m_worker;
    std::atomic<bool> m_stopping{false};
    QHash<QString, int> m_running;
    QHash<QString, QString> m_errors;
};

}  // namespace app
