/*
 * Gives a screen its keyboard behaviour through a child object that filters the screen's own
 * events and listens to the application's focus changes. Each focus change goes first to
 * keepInside, which may send the focus back into the screen, and otherwise to follow, which places
 * or hides the ring. Showing the screen, or losing the focus altogether, queues focusFirstField.
 * Much of the work is queued with a zero timer, so that it runs once the event at hand has been
 * dealt with and reads the focus afresh.
 */
#include "platform/ui/keyboard_navigation.h"

#include "platform/ui/navigator.h"
#include "platform/ui/pressable.h"
#include "platform/ui/wheel_scrolling.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>

namespace platform {
namespace {

const QString kMarkName = QStringLiteral("focusMark");
constexpr int kMarkGap = 3;

// A ring around the focused control; it takes no presses.
class FocusRing : public QWidget {
public:
    explicit FocusRing(QWidget* parent) : QWidget(parent) {
        setObjectName(kMarkName);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0x15, 0x65, 0xC0), 2));
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    }
};

bool isTypedInto(const QWidget* widget) {
    if (const auto* line = qobject_cast<const QLineEdit*>(widget)) return !line->isReadOnly();
    if (const auto* box = qobject_cast<const QPlainTextEdit*>(widget)) return !box->isReadOnly();
    if (const auto* box = qobject_cast<const QTextEdit*>(widget)) return !box->isReadOnly();
    return false;
}

// What gets the ring; for anything else follow hides it. A read-only line still counts here,
// though isTypedInto turns it down as a first field.
bool isMarked(const QWidget* widget) {
    return qobject_cast<const QAbstractButton*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           Pressable::isPressable(widget);
}

}  // namespace

void KeyboardNavigation::attach(QWidget* screen) {
    // The child found here is itself the record that attach has run. Only direct children count,
    // so a screen nested in this one can have a rule of its own.
    if (!screen || screen->findChild<KeyboardNavigation*>(QString(), Qt::FindDirectChildrenOnly)) return;
    new KeyboardNavigation(screen);
}

QWidget* KeyboardNavigation::focusMark(const QWidget* screen) {
    return screen ? screen->findChild<QWidget*>(kMarkName, Qt::FindDirectChildrenOnly) : nullptr;
}

void KeyboardNavigation::focusPartMoved(QWidget* widget) {
    for (QWidget* above = widget; above; above = above->parentWidget()) {
        // Screens may be nested, so the walk goes on to the top and tells each rule it meets. They
        // get the widget that has the focus now, which need not be the one whose part moved.
        if (auto* rule = above->findChild<KeyboardNavigation*>(QString(), Qt::FindDirectChildrenOnly))
            rule->follow(QApplication::focusWidget());
    }
}

KeyboardNavigation::KeyboardNavigation(QWidget* screen) : QObject(screen), m_screen(screen) {
    WheelScrolling::install();
    // As a child of the screen, the ring takes its geometry in the screen's coordinates and is
    // destroyed with it.
    m_mark = new FocusRing(screen);
    screen->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // When keepInside moves the focus, its setFocus has already brought a newer focus change
        // through here. Going on with the outdated `now`, a widget outside the screen, would hide
        // the ring again.
        if (keepInside(old, now)) return;
        follow(now);
    });
    // A screen already visible had its Show event before the filter was installed, so the first
    // focus is queued here.
    if (screen->isVisible()) QTimer::singleShot(0, this, &KeyboardNavigation::focusFirstField);
}

void KeyboardNavigation::focusFirstField() {
    // The screen may have been hidden or covered by another route since this call was queued.
    if (!isOnTop()) return;
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused != m_screen && m_screen->isAncestorOf(focused)) return;  // the user was quicker
    // The first field one types into: a line, or a box of several lines.
    for (QWidget* field : m_screen->findChildren<QWidget*>()) {
        if (!isTypedInto(field) || !field->isVisibleTo(m_screen) || !field->isEnabled()) continue;
        field->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Keys are delivered to the focused widget and its parents, so without a field the screen must
    // hold the focus itself for eventFilter to see them.
    m_screen->setFocus(Qt::OtherFocusReason);
}

bool KeyboardNavigation::isOnTop() const {
    const Navigator* navigator = Navigator::of(m_screen);
    // For a dialog, topRoute gives the content and not its barrier, so the comparison works for
    // dialogs as well as pages. With no navigator, being visible is enough.
    return m_screen && m_screen->isVisible() && (!navigator || navigator->topRoute() == m_screen);
}

// The screens below the top one stay in the window's focus chain: Tab must not wander into them,
// it goes round the screen on show instead.
bool KeyboardNavigation::keepInside(QWidget* old, QWidget* now) {
    const bool fromInside = old && (old == m_screen || m_screen->isAncestorOf(old));
    // Focus that goes to a route just pushed is left alone, since this screen is then no longer on
    // top; so is focus that goes to another window.
    if (!fromInside || !now || !isOnTop() || m_screen->isAncestorOf(now) ||
        now->window() != m_screen->window())
        return false;
    // With stops A, B and C, Tab from C to a widget outside lands on A, and Shift+Tab from A to
    // one outside lands on C.
    QList<QWidget*> stops;
    for (QWidget* child : m_screen->findChildren<QWidget*>()) {
        if ((child->focusPolicy() & Qt::TabFocus) && child->isVisibleTo(m_screen) && child->isEnabled())
            stops.append(child);
    }
    if (stops.isEmpty()) return false;
    // Leaving the screen itself or its last stop is Tab going on; from anywhere else, Shift+Tab.
    const bool forward = old == m_screen || old == stops.last();
    (forward ? stops.first() : stops.last())->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void KeyboardNavigation::follow(QWidget* focused) {
    if (!m_screen) return;
    // Focus lost with the route above that had it: the screen on top again takes it back.
    if (!focused) QTimer::singleShot(0, this, &KeyboardNavigation::focusFirstField);
    if (!focused || focused == m_screen || !m_screen->isAncestorOf(focused) || !isMarked(focused)) {
        m_mark->hide();
        return;
    }
    // An unset property converts to an empty rectangle, which selects the whole widget on the next
    // line.
    const QRect part = focused->property(kFocusPart).toRect();
    const QRect box = part.isEmpty() ? focused->rect() : part;
    const QPoint origin = focused->mapTo(m_screen.data(), box.topLeft());
    // A control of 100 by 30 at (20, 10) gets a ring of 106 by 36 at (17, 7).
    QRect ring = QRect(origin, box.size()).adjusted(-kMarkGap, -kMarkGap, kMarkGap, kMarkGap);
    // The ring moves with the views that scroll the control, and stays inside them.
    for (const auto& connection : m_scrollFollows) disconnect(connection);
    // Without this, each call would add another set of connections, and one scroll step would
    // queue follow many times over.
    m_scrollFollows.clear();
    for (QWidget* above = focused->parentWidget(); above && above != m_screen;
         above = above->parentWidget()) {
        auto* area = qobject_cast<QAbstractScrollArea*>(above);
        if (!area) continue;
        for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
            m_scrollFollows.append(connect(bar, &QScrollBar::valueChanged, this, [this] {
                // Queued so that the scroll area has moved its contents before the position is
                // measured.
                QTimer::singleShot(0, this, [this] { follow(QApplication::focusWidget()); });
            }));
        }
        const QWidget* viewport = area->viewport();
        // Nested scroll areas each cut the ring further. A ring 36 high starting at 190 in a
        // viewport that covers 0 to 199 keeps 10 rows.
        ring &= QRect(viewport->mapTo(m_screen.data(), QPoint(0, 0)), viewport->size());
    }
    // The control is scrolled out of sight. The scroll connections stay, so the ring comes back
    // when the control does.
    if (ring.isEmpty()) {
        m_mark->hide();
        return;
    }
    m_mark->setGeometry(ring);
    m_mark->raise();
    m_mark->show();
}

bool KeyboardNavigation::goBack() {
    Navigator* navigator = Navigator::of(m_screen);
    if (!navigator || navigator->topRoute() != m_screen || !navigator->canPop()) return false;
    // The answer is ignored on purpose of the key: even when the route declines to close, the back
    // request counts as handled and goes no further.
    navigator->maybePop();
    return true;
}

bool KeyboardNavigation::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_screen) return QObject::eventFilter(watched, event);
    switch (event->type()) {
        case QEvent::Show:
            // The navigator shows a dialog and then focuses its barrier. Queued, this runs after
            // both, so the field ends up with the focus.
            QTimer::singleShot(0, this, &KeyboardNavigation::focusFirstField);
            break;
        case QEvent::Resize:
        case QEvent::LayoutRequest:
            if (m_mark->isVisible())
                QTimer::singleShot(0, this, [this] { follow(QApplication::focusWidget()); });
            break;
        case QEvent::MouseButtonPress:
            // The mouse's back button is the back action too.
            if (static_cast<QMouseEvent*>(event)->button() == Qt::BackButton && goBack()) return true;
            break;
        case QEvent::KeyPress: {
            // Only keys nobody below took arrive here.
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Left && key->modifiers() == Qt::AltModifier && goBack()) return true;
            // Return on the number pad carries the keypad modifier, so that one is let through.
            // Alt+Left has to be tested before this line, which turns away Alt.
            if (key->modifiers() & ~Qt::KeypadModifier) break;
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                auto* button = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
                if (button && m_screen->isAncestorOf(button) && button->isEnabled()) {
                    button->click();
                    return true;
                }
            } else if (key->key() == Qt::Key_Escape && goBack()) {
                return true;
            }
            break;
        }
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace platform
