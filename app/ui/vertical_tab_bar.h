#pragma once

#include <QPointer>
#include <QWidget>
#include <array>

class QPushButton;

namespace app {

class ValueNotifier;

// The three pills of the subjective-test screen. The first is highlighted at the start, whatever
// the shared value holds; a tap highlights a pill and writes its position into the value.
class VerticalTabBar : public QWidget {
    Q_OBJECT

public:
    explicit VerticalTabBar(ValueNotifier* selectedTab, QWidget* parent = nullptr);

    int highlighted() const { return m_highlighted; }
    QPushButton* pill(int index) const { return m_pills.at(static_cast<std::size_t>(index)); }

private:
    void restyle();

    QPointer<ValueNotifier> m_selectedTab;
    std::array<QPushButton*, 3> m_pills{};
    int m_highlighted = 0;
};

}  // namespace app
