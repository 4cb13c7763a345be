#pragma once

#include <QObject>
#include <optional>
#include <set>

namespace tessel {

// Keeps the display awake while any holder wants it (each playing controller is one holder, so
// one that pauses does not let the screen blank under another that plays). Asks the desktop's
// screen saver over D-Bus; without a bus it only keeps the count. Main thread only.
class IdleTimer : public QObject {
    Q_OBJECT
public:
    static IdleTimer& shared();

    // True while at least one holder has it on.
    bool isIdleTimerDisabled() const { return !m_holders.empty(); }
    void setIsIdleTimerDisabled(const void* holder, bool disabled);
    // The screen saver's cookie while the inhibit is held, none otherwise (or before it answered).
    std::optional<uint> cookie() const { return m_cookie; }

private:
    IdleTimer() = default;
    void inhibit();
    void unInhibit();

    std::set<const void*> m_holders;
    std::optional<uint> m_cookie;
    bool m_waitingForCookie = false;
};

}  // namespace tessel
