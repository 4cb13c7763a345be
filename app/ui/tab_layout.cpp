/*
 * Builds a tabbed page: an optional header or top gap, a tab bar, and a stack of pages below it.
 * The bar and the stack share one TabController, whose indexChanged signal switches the page.
 * Everything is assembled in the constructor, and the controller must exist before the bar and the
 * stack that read it.
 */
#include "app/ui/tab_layout.h"

#include "app/helpers/style_helper.h"
#include "app/ui/back_arrow_button.h"
#include "app/ui/button_tab_bar.h"
#include "app/ui/tab_controller.h"
#include "app/ui/underline_tab_bar.h"
#include "platform/ui/navigator.h"

#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace app {

// A style fixed by the flavor wins over `buttonTabs`, which only chooses between buttons and
// normal.
TabBarStyle TabLayout::resolveTabBarStyle(const std::optional<TabBarStyle>& flavorStyle, bool buttonTabs) {
    if (flavorStyle) return *flavorStyle;
    return buttonTabs ? TabBarStyle::buttons : TabBarStyle::normal;
}

TabLayout::TabLayout(Params params, QWidget* parent) : QWidget(parent) {
    // A QWidget subclass paints a style sheet background only with this attribute;
    // `app--TabLayout` is how Qt style sheets write app::TabLayout.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("app--TabLayout { background: white; }"));
    QStringList names;
    for (const auto& tab : params.tabs) names << tab.first;
    m_controller = new TabController(static_cast<int>(params.tabs.size()), params.initialIndex, this);
    m_style = resolveTabBarStyle(params.flavorStyle, params.buttonTabs);
    // No segmented control is built in this flavor: its settings never fix that style.
    if (m_style == TabBarStyle::buttons || m_style == TabBarStyle::segmented) {
        m_tabBar = new ButtonTabBar(m_controller, names, this);
    } else {
        m_tabBar = new UnderlineTabBar(m_controller, names, this);
    }

    m_pages = new QStackedWidget(this);
    // A tab without a page gets an empty widget, so that page indexes keep matching tab indexes.
    for (auto& tab : params.tabs) m_pages->addWidget(tab.second ? tab.second : new QWidget);
    // Read back from the controller, which has clamped initialIndex to the tabs.
    m_pages->setCurrentIndex(m_controller->index());  // at once, without animation
    // The slot takes only the index; the signal's `animated` flag is dropped, so pages switch at
    // once either way.
    connect(m_controller, &TabController::indexChanged, m_pages, &QStackedWidget::setCurrentIndex);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // `toolbarHeight` counts only without a header, and `title` only with one. backButton() stays
    // null when no header is built.
    if (params.showHeader) {
        auto* header = new QWidget(this);
        header->setMinimumHeight(56);
        auto* row = new QHBoxLayout(header);
        row->setContentsMargins(15, 5, 7, 5);
        auto* back = new BackArrowButton(header);
        m_back = back;
        row->addWidget(back);
        if (params.title) {
            auto* title = new QLabel(*params.title, header);
            title->setObjectName(QStringLiteral("tabLayoutTitle"));
            title->setStyleSheet(StyleHelper::mainHeadingStyle().css() +
                                 QStringLiteral(" padding: 5px 20px;"));
            // The size hint is read after the style sheet is set, so that it includes the heading
            // font and the padding.
            title->setFixedHeight(params.marqueeTitle ? 40 : title->sizeHint().height());
            row->addWidget(title, 1);
        } else {
            row->addStretch(1);
        }
        column->addWidget(header);
    } else if (params.toolbarHeight > 0) {
        column->addSpacing(qRound(params.toolbarHeight));
    }
    column->addWidget(m_tabBar);
    column->addWidget(m_pages, 1);
}

// Looks the label up by its object name, so the name must match the one given in the constructor.
QString TabLayout::title() const {
    const auto* label = findChild<QLabel*>(QStringLiteral("tabLayoutTitle"));
    return label ? label->text() : QString();
}

}  // namespace app
