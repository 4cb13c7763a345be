/*
 * Implements a button with pictures and titles per control state, one action per event kind and
 * its own painting. The setters fill maps keyed by state, and showEntries copies the entries of
 * one state into the icon and text that QAbstractButton holds; sizeHint and paintEvent read just
 * those. A click travels from Qt's clicked signal through sendClickActions to sendActions, while
 * entering and leaving call sendActions directly.
 */
#include "desktop/tessel/controls/ts_button.h"

#include "desktop/tessel/controls/symbol_images.h"
#include "desktop/tessel/controls/view_helpers.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace tessel {

namespace {

// Returns a copy, or nothing when the state has no entry, so callers can tell a missing entry from
// an empty one.
template <typename Map>
std::optional<typename Map::mapped_type> stateEntry(const Map& map, ControlState state) {
    const auto found = map.find(state);
    if (found == map.end()) return std::nullopt;
    return found->second;
}

// Room around the picture or title inside the button.
constexpr int buttonPadding = 4;

}  // namespace

TSButton::TSButton(QWidget* parent) : QAbstractButton(parent) {
    // The player's keys (space, arrows) belong to the view, not to a focused button.
    setFocusPolicy(Qt::NoFocus);
    setIconSize(QSize(20, 20));
    connect(this, &QAbstractButton::clicked, this, &TSButton::sendClickActions);
}

void TSButton::setSelected(bool selected) {
    m_isSelected = selected;
    showEntries(m_isSelected ? ControlState::selected : ControlState::normal);
}

// Asks isEnabled() instead of using the argument, because a button inside a disabled parent stays
// disabled even when enabled itself.
void TSButton::setEnabled(bool enabled) {
    QAbstractButton::setEnabled(enabled);
    showEntries(isEnabled() ? ControlState::normal : ControlState::disabled);
}

// Covers changes that do not come through setEnabled above, such as a parent being enabled or
// disabled.
void TSButton::changeEvent(QEvent* event) {
    QAbstractButton::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        showEntries(isEnabled() ? ControlState::normal : ControlState::disabled);
}

// A state without an entry leaves the current picture or title in place. A button with just a
// normal title therefore keeps it when selected.
void TSButton::showEntries(ControlState state) {
    if (auto image = stateEntry(m_images, state)) setIcon(*image);
    if (auto title = stateEntry(m_titles, state)) setText(*title);
    updateGeometry();
}

bool TSButton::showsNormalNow() const { return isEnabled() && !m_isSelected; }

// Passing no image removes the entry; if the normal state is showing, the visible icon is cleared
// as well.
void TSButton::setImage(const std::optional<QIcon>& image, ControlState state) {
    if (image)
        m_images[state] = *image;
    else
        m_images.erase(state);
    // Entries for other states are merely stored here and appear when showEntries next runs for
    // that state.
    if (state == ControlState::normal && showsNormalNow()) {
        setIcon(image.value_or(QIcon()));
        updateGeometry();
    }
}

void TSButton::setTitle(const QString& title, ControlState state) {
    m_titles[state] = title;
    if (state == ControlState::normal && showsNormalNow()) {
        setText(title);
        updateGeometry();
    }
}

void TSButton::setTitleColor(const std::optional<QColor>& color, ControlState state) {
    if (color)
        m_titleColors[state] = *color;
    else
        m_titleColors.erase(state);
}

std::optional<QIcon> TSButton::image(ControlState state) const { return stateEntry(m_images, state); }
std::optional<QString> TSButton::title(ControlState state) const { return stateEntry(m_titles, state); }
std::optional<QColor> TSButton::titleColor(ControlState state) const {
    return stateEntry(m_titleColors, state);
}

// The map holds one registration per event, so a second call for the same event replaces the
// first, even with another target.
void TSButton::addTarget(QObject* target, Action action, ControlEvents event) {
    m_targetActions[event] = TargetAction{target, std::move(action)};
}

// The target is ignored: whatever is registered for the event goes, whoever registered it.
void TSButton::removeTarget(QObject*, ControlEvents event) { m_targetActions.erase(event); }

// Does nothing when the event has no registration, its target is null or its action is empty.
void TSButton::sendActions(ControlEvents event) {
    const auto found = m_targetActions.find(event);
    if (found == m_targetActions.end() || !found->second.target || !found->second.action) return;
    // A copy: the action may register anew, which replaces the stored one.
    const Action action = found->second.action;
    action(this);
}

void TSButton::sendClickActions() {
    // One action per click: `touchEnded` wins; a registration without a live target ends the click.
    sendActions(m_targetActions.count(ControlEvents::touchEnded) ? ControlEvents::touchEnded
                                                                 : ControlEvents::primaryAction);
}

// Entering and leaving send the same event, so the action has to find out for itself which of the
// two happened.
void TSButton::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    sendActions(ControlEvents::hover);
}

void TSButton::leaveEvent(QEvent* event) {
    QAbstractButton::leaveEvent(event);
    sendActions(ControlEvents::hover);
}

void TSButton::setContentTintColor(std::optional<QColor> color) {
    m_tint = color;
    update();
}

// With the 20 by 20 icon and a title 30 wide, the width is 20 + 30 + 4 between them + 8 around, so
// 62. The height takes the taller of the two plus 8.
QSize TSButton::sizeHint() const {
    int width = 0;
    int height = 0;
    if (!icon().isNull()) {
        width += iconSize().width();
        height = iconSize().height();
    }
    if (!text().isEmpty()) {
        const QFontMetrics metrics(font());
        // A width still at 0 means there is no icon, so no gap is added before the title.
        width += metrics.horizontalAdvance(text()) + (width > 0 ? buttonPadding : 0);
        height = std::max(height, metrics.height());
    }
    return QSize(width + 2 * buttonPadding, height + 2 * buttonPadding);
}

void TSButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Being disabled halves the opacity on top of the effective one: 0.8 becomes 0.4, background
    // included.
    painter.setOpacity(effectiveAlpha(this) * (isEnabled() ? 1.0 : 0.5));
    paintBackground(painter, this);
    const bool hasIcon = !icon().isNull();
    const bool hasText = !text().isEmpty();
    const QFontMetrics metrics(font());
    const int textWidth = hasText ? metrics.horizontalAdvance(text()) : 0;
    const int contentWidth =
        (hasIcon ? iconSize().width() : 0) + textWidth + (hasIcon && hasText ? buttonPadding : 0);
    // Centres picture and title as one block. In a button 100 wide, content of 54 starts at 23,
    // and the title after a 20-wide icon starts at 47. Content wider than the button gives a
    // negative start and overhangs both sides.
    int x = (width() - contentWidth) / 2;
    if (hasIcon) {
        const QSize size = iconSize();
        // The pixmap is requested in device pixels, 40 for a size of 20 at a ratio of 2, and drawn
        // into the logical rectangle to stay sharp.
        const QPixmap pixmap = tintedPixmap(icon(), size * devicePixelRatioF(), m_tint);
        const QRect target(x, (height() - size.height()) / 2, size.width(), size.height());
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(target, pixmap, pixmap.rect());
        x += size.width() + buttonPadding;
    }
    if (hasText) {
        // The tint colours the title as well as the picture; without one the palette's button text
        // colour is used.
        painter.setPen(m_tint.value_or(palette().color(QPalette::ButtonText)));
        painter.drawText(QRect(x, 0, textWidth, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }
}

}  // namespace tessel
