/*
 * Lays a scrim over a page as its child, with the drawer as a child of the scrim, so showing or
 * hiding the host does the same to both. open() sets the geometry, raises the host and moves the
 * focus into the drawer; from then on an event filter on the page keeps the sizes in step until
 * close().
 */
#include "app/ui/drawer_host.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolButton>
#include <algorithm>

#include "app/helpers/asset_helper.h"
#include "app/helpers/ui_helper.h"
#include "platform/ui/responsive.h"

namespace app {

DrawerHost::DrawerHost(QWidget* drawer, QWidget* page) : QWidget(page), m_page(page), m_drawer(drawer) {
    setObjectName(u"drawerScrim"_qs);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#drawerScrim { background: rgba(0, 0, 0, 138); }"_qs);
    m_drawer->setParent(this);
    // Without this, a press the drawer leaves unhandled would travel up to the scrim and close it.
    m_drawer->setAttribute(Qt::WA_NoMousePropagation);
    // Follows the page's size while open.
    m_page->installEventFilter(this);
    hide();
}

DrawerHost* DrawerHost::of(QWidget* inside) {
    // Starts with the widget itself and returns the nearest host.
    for (QWidget* widget = inside; widget; widget = widget->parentWidget())
        if (auto* host = qobject_cast<DrawerHost*>(widget)) return host;
    return nullptr;
}

QToolButton* DrawerHost::makeOpenButton(QWidget* parent) {
    constexpr int kIconSize = 25;
    auto* button = new QToolButton(parent);
    button->setObjectName(u"drawerButton"_qs);
    button->setAutoRaise(true);
    button->setIcon(
        QIcon(AssetHelper::pixmap(AssetHelper::flavorPath(u"drawerIcon.png"_qs), {kIconSize, kIconSize})));
    button->setIconSize({kIconSize, kIconSize});
    button->setStyleSheet(u"QToolButton { padding: 6px; border: none; }"_qs);
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QToolButton::clicked, this, &DrawerHost::open);
    return button;
}

void DrawerHost::open() {
    // Needed at each opening, because page resizes are ignored while the host is hidden.
    place();
    raise();
    show();
    m_drawer->setFocus(Qt::OtherFocusReason);
    // Its first control takes the focus, so the keyboard goes on from there.
    if (QWidget* first = m_drawer->nextInFocusChain(); first && m_drawer->isAncestorOf(first))
        first->setFocus(Qt::OtherFocusReason);
}

void DrawerHost::close() { hide(); }

void DrawerHost::place() {
    setGeometry(m_page->rect());
    // On a phone, a page 360 wide allows 306, so the drawer takes 304; one 320 wide gives 272 and
    // leaves a strip of scrim to press.
    const int width = UIHelper::isTabletScreen()
                          ? std::min(platform::Responsive::kMaxDrawerWidth, m_page->width() * 60 / 100)
                          : std::min(kDrawerWidth, m_page->width() * 85 / 100);
    m_drawer->setGeometry(m_edge == Qt::RightEdge ? m_page->width() - width : 0, 0, width, m_page->height());
}

bool DrawerHost::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_page && event->type() == QEvent::Resize && isVisible()) place();
    // The event is only observed, so the page still handles its own resize.
    return QWidget::eventFilter(watched, event);
}

void DrawerHost::mousePressEvent(QMouseEvent* event) {
    // A press beside the drawer closes it.
    close();
    event->accept();
}

void DrawerHost::keyPressEvent(QKeyEvent* event) {
    // Escape closes the drawer before it could leave the page below.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        event->accept();
        return;
    }
    // Other keys, and Escape with a modifier, get the default handling.
    QWidget::keyPressEvent(event);
}

}  // namespace app
