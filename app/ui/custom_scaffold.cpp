/*
 * Stacks an optional app bar over a body that takes the remaining height, and keeps a floating
 * button above both. The button and the drawer host lie outside the layout: placeFab() positions
 * the button on each resize, and the host sizes itself.
 */
#include "app/ui/custom_scaffold.h"

#include "app/ui/common_app_bar.h"

#include <QToolButton>
#include <QVBoxLayout>

#include "app/ui/drawer_host.h"

namespace app {

CustomScaffold::CustomScaffold(Params params, QWidget* parent)
    : QWidget(parent), m_fabLocation(params.floatingActionButtonLocation) {
    setAttribute(Qt::WA_StyledBackground);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, params.backgroundColor);
    setPalette(palette);
    auto* column = new QVBoxLayout(this);
    // A desktop window has no system insets; the safe area keeps the margins a window gives.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Made before the app bar, which needs the host's open button. Without a drawer the bar gets
    // null and makes its own back button.
    if (params.drawer) m_drawerHost = new DrawerHost(params.drawer, this);
    if (params.showAppBar) {
        QToolButton* drawerButton = m_drawerHost ? m_drawerHost->makeOpenButton(nullptr) : nullptr;
        m_appBar = new CommonAppBar(drawerButton, params.title.value_or(QString()), this);
        column->addWidget(m_appBar);
    }
    m_body = params.body ? params.body : new QWidget;
    m_body->setParent(this);
    column->addWidget(m_body, 1);
    if (params.floatingActionButton) {
        m_fab = params.floatingActionButton;
        m_fab->setParent(this);
        m_fab->raise();
    }
}

void CustomScaffold::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeFab();
}

void CustomScaffold::placeFab() {
    if (!m_fab) return;
    // A button of a fixed size keeps it; any other takes the size it asks for.
    const bool fixed = m_fab->minimumSize() == m_fab->maximumSize();
    // Equal minimum and maximum sizes mark a fixed size.
    const QSize size = fixed ? m_fab->maximumSize() : m_fab->sizeHint();
    const int y = height() - size.height() - 16;
    // A 56 by 56 button on a 400 by 800 page sits at (328, 728), or at x = 172 when centred.
    const int x = m_fabLocation == FabLocation::centerDocked ? (width() - size.width()) / 2
                                                             : width() - size.width() - 16;
    m_fab->setGeometry(QRect(QPoint(x, y), size));
    m_fab->raise();
}

}  // namespace app
