#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace platform {
class Navigator;
}

namespace app {

// Holds the linked context for one page: entered when made, left once when the page leaves its
// navigator's stack or is destroyed, whichever comes first.
class LinkedScopeGuard : public QObject {
    Q_OBJECT

public:
    // Owned by `page`.
    static LinkedScopeGuard* hold(QWidget* page, platform::Navigator* navigator);
    ~LinkedScopeGuard() override;

    bool isHeld() const { return m_held; }

private:
    LinkedScopeGuard(QWidget* page, platform::Navigator* navigator);
    void release();

    QWidget* m_page;
    QPointer<platform::Navigator> m_navigator;
    bool m_held = true;
};

}  // namespace app
