#pragma once

#include <QColor>
#include <QWidget>
#include <vector>

class QToolButton;

namespace app {

struct BottomNavItem;

// The standard bottom navigation bar: one button per item (icon above its label), the current
// one in the selected colour. It only reports taps; the home screen decides what they do.
class HomeBottomNavigationBar : public QWidget {
    Q_OBJECT

public:
    struct Colors {
        QColor selected;
        QColor unselected;
        QColor background;
    };

    HomeBottomNavigationBar(const std::vector<BottomNavItem>& items, int currentIndex, Colors colors,
                            QWidget* parent = nullptr);

    int currentIndex() const { return m_current; }
    void setCurrentIndex(int index);
    int count() const { return static_cast<int>(m_buttons.size()); }
    QToolButton* button(int index) const { return m_buttons.at(static_cast<std::size_t>(index)); }
    const QColor& background() const { return m_colors.background; }

    // 38 on tablet screens, 20 otherwise.
    static int iconSize();

Q_SIGNALS:
    void tapped(int index);

private:
    void restyle();

    std::vector<QToolButton*> m_buttons;
    int m_current = 0;
    Colors m_colors;
};

}  // namespace app
