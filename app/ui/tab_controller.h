#pragma once

#include <QObject>

namespace app {

// The selected tab of a tab bar and its pages, shared by both. The number of tabs is fixed.
class TabController : public QObject {
    Q_OBJECT

public:
    TabController(int length, int initialIndex, QObject* parent = nullptr);

    int length() const { return m_length; }
    int index() const { return m_index; }
    // Selects `index` (clamped to the tabs); `animate` lets the bar animate the change.
    void animateTo(int index) { select(index, true); }
    void setIndex(int index) { select(index, false); }

Q_SIGNALS:
    void indexChanged(int index, bool animated);

private:
    void select(int index, bool animated);
    int m_length;
    int m_index;
};

}  // namespace app
