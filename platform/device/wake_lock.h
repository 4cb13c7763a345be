#pragma once

#include <optional>

#include <QDBusConnection>
#include <QObject>
#include <QPointer>
#include <QString>

namespace platform {

// Keeps the display awake while it is held, through the desktop's screen-saver inhibit on the
// session bus. Each lock holds its own inhibit, so two screens that hold one each keep the display
// awake until both have let go. Without a session bus or a screen-saver service the lock does
// nothing: `enable` and `disable` report the failure to the given handler and the caller goes on.
class WakeLock : public QObject {
    Q_OBJECT

public:
    static constexpr const char* kService = "org.freedesktop.ScreenSaver";
    static constexpr const char* kPath = "/org/freedesktop/ScreenSaver";
    static constexpr const char* kInterface = "org.freedesktop.ScreenSaver";

    explicit WakeLock(QObject* parent = nullptr);
    // Lets go of a held inhibit, and of one whose answer is still on its way when it comes.
    ~WakeLock() override;

    // Asks for the inhibit; a second call while held does nothing. The answer arrives later.
    void enable();
    // Lets go of the inhibit (also of one whose answer is still on its way).
    void disable();
    // True from `enable` until `disable`, whether or not the desktop granted it.
    bool wanted() const { return m_wanted; }
    // True while the desktop holds the inhibit for this lock.
    bool held() const { return m_cookie.has_value(); }

    // The bus the locks use (the session bus by default); tests give a private one.
    static void setBus(std::optional<QDBusConnection> bus);

Q_SIGNALS:
    // The desktop refused or could not be reached; `error` is the bus's text.
    void failed(const QString& error);
    void heldChanged(bool held);

private:
    bool m_wanted = false;
    QPointer<QObject> m_asking;  // the pending answer of an Inhibit call
    std::optional<quint32> m_cookie;
};

}  // namespace platform
