#pragma once

#include <QScrollArea>
#include <QStringList>
#include <vector>

class QPushButton;

namespace app {

class TabController;

// A horizontally scrolling row of pill buttons, one per tab, bound to a tab controller: the
// selected pill is black with a white bold caption, the others white with black captions.
class ButtonTabBar : public QScrollArea {
    Q_OBJECT

public:
    static constexpr int kHeight = 46;

    ButtonTabBar(TabController* controller, const QStringList& tabs, QWidget* parent = nullptr);

    QPushButton* pill(int index) const { return m_pills.at(static_cast<std::size_t>(index)); }
    int count() const { return static_cast<int>(m_pills.size()); }

private:
    void restyle();

    TabController* m_controller;
    std::vector<QPushButton*> m_pills;
};

}  // namespace app
