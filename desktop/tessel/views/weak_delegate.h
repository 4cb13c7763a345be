#pragma once

#include <QObject>
#include <QPointer>

namespace tessel {

// A delegate reference that does not own: one that is also a QObject reads as none once it is
// destroyed; any other must outlive the holder or be cleared.
template <typename Delegate>
class WeakDelegate {
public:
    Delegate* get() const { return m_isObject && !m_object ? nullptr : m_delegate; }
    void set(Delegate* delegate) {
        m_delegate = delegate;
        m_object = dynamic_cast<QObject*>(delegate);
        m_isObject = m_object != nullptr;
    }

private:
    Delegate* m_delegate = nullptr;
    QPointer<QObject> m_object;
    bool m_isObject = false;
};

}  // namespace tessel
