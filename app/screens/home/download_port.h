#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

namespace app {

// One progress report of the background downloader: [task id, status, progress].
struct DownloadMessage {
    // The downloader's task statuses, as their integers on the port.
    enum Status {
        undefined = 0,
        enqueued = 1,
        running = 2,
        complete = 3,
        failed = 4,
        canceled = 5,
        paused = 6
    };

    QString taskId;
    int status = undefined;
    int progress = 0;
    bool operator==(const DownloadMessage&) const = default;
};

// The registry of named ports through which the downloader's background worker reaches the UI
// thread. A port is a receiver object (living on the UI thread) and a handler; a message sent
// from any thread reaches the handler on the UI thread, and is dropped once the receiver is gone.
class DownloadPort {
public:
    DownloadPort() = delete;

    static constexpr const char* kPortName = "downloader_send_port";

    using Handler = std::function<void(const DownloadMessage&)>;

    // False when the name is taken (the caller removes the old mapping and tries again).
    static bool registerPortWithName(const QString& name, QObject* receiver, Handler handler);
    // Removes the name; with `owner`, only while that receiver holds it, so a screen that lost
    // the name to a newer one does not take it from that one.
    static void removePortNameMapping(const QString& name, const QObject* owner = nullptr);
    static bool isRegistered(const QString& name);
    // Whether a port took the message. Thread-safe.
    static bool send(const QString& name, const DownloadMessage& message);

    // The downloader's background callback: sends [id, status, progress] to kPortName when a
    // port is registered there, else does nothing. Thread-safe.
    static void downloadCallback(const QString& id, int status, int progress);
};

}  // namespace app
