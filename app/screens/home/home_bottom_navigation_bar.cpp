/*
 * Builds a row with one checkable tool button per item and paints the bar's state onto the
 * buttons. m_current alone decides what looks selected: the constructor, setCurrentIndex() and
 * each click end in or pass through restyle(), which copies it to the buttons. A click changes
 * nothing here but emits tapped with the button's index, so the highlight moves only when
 * setCurrentIndex() is called.
 */
#include "app/screens/home/home_bottom_navigation_bar.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "app/flavors/flavor_config.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/ui_helper.h"

namespace app {

HomeBottomNavigationBar::HomeBottomNavigationBar(const std::vector<BottomNavItem>& items, int currentIndex,
                                                 Colors colors, QWidget* parent)
    : QWidget(parent), m_current(currentIndex), m_colors(std::move(colors)) {
    setObjectName(u"bottomNavigationBar"_qs);
    // A QWidget subclass ignores the background and border of its own style sheet without this
    // attribute. The selector below writes the namespace's :: as --, as Qt style sheets require.
    setAttribute(Qt::WA_StyledBackground);
    // The raised edge of the bar: a faint line above it.
    setStyleSheet(
        u"app--HomeBottomNavigationBar { background: %1; border-top: 1px solid rgba(0,0,0,30); }"_qs.arg(
            m_colors.background.name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(0);
    const int size = iconSize();
    for (std::size_t i = 0; i < items.size(); ++i) {
        auto* button = new QToolButton(this);
        button->setObjectName(items[i].label);
        button->setText(items[i].label);
        button->setIcon(QIcon(AssetHelper::pixmap(items[i].icon, {size, size})));
        button->setIconSize({size, size});
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setAutoRaise(true);
        button->setCheckable(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        const int index = static_cast<int>(i);
        // The button shows the bar's current item, not its own toggling.
        connect(button, &QToolButton::clicked, this, [this, index] {
            // Qt has already toggled the clicked button by now, so its checked state is put back
            // before the tap is reported.
            restyle();
            Q_EMIT tapped(index);
        });
        row->addWidget(button);
        m_buttons.push_back(button);
    }
    restyle();
}

void HomeBottomNavigationBar::setCurrentIndex(int index) {
    m_current = index;
    restyle();
}

int HomeBottomNavigationBar::iconSize() { return UIHelper::isTabletScreen() ? 38 : 20; }

// An index that matches no button, such as -1, leaves them all unselected.
void HomeBottomNavigationBar::restyle() {
    for (std::size_t i = 0; i < m_buttons.size(); ++i) {
        const bool selected = static_cast<int>(i) == m_current;
        m_buttons[i]->setChecked(selected);
        const QColor& color = selected ? m_colors.selected : m_colors.unselected;
        m_buttons[i]->setStyleSheet(
            u"QToolButton { color: %1; border: none; background: transparent; font-size: %2px; %3 }"_qs
                .arg(color.name(QColor::HexArgb))
                .arg(selected ? 14 : 12)
                .arg(selected ? u"font-weight: 600;"_qs : QString()));
    }
}

}  // namespace app
