/*
 * Keeps a small label over the button in step with the unread count. Each state the bloc sends
 * goes through unreadCountOf to showCount, which turns the number into text, hides the label when
 * that text is empty and places it again; a resize only places it again.
 */
#include "app/screens/notification/notification_button.h"

#include <QLabel>
#include <stdexcept>

#include "app/blocs/notification/notification_bloc.h"
#include "app/helpers/asset_helper.h"
#include "platform/bloc/bloc_provider.h"

namespace app {
namespace {

constexpr int kBadgeSize = 16;

}  // namespace

NotificationButton::NotificationButton(std::shared_ptr<NotificationBloc> bloc, QWidget* parent)
    : HomeAppBarButton(AssetHelper::notificationIconImage(), &Sections::TOOLBAR_NOTIFICATION,
                       {u"NotificationHistoryScreen"_qs, {}}, parent),
      m_bloc(std::move(bloc)) {
    m_badge = new QLabel(this);
    m_badge->setObjectName(u"notificationBadge"_qs);
    m_badge->setAlignment(Qt::AlignCenter);
    m_badge->setMinimumSize(kBadgeSize, kBadgeSize);
    m_badge->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_badge->setStyleSheet(
        u"#notificationBadge { background: red; color: white; font-weight: bold; font-size: 8px;"
        u" border-radius: 8px; padding: 0 3px; }"_qs);
    m_badge->hide();
    if (!m_bloc) {
        try {
            m_bloc = platform::BlocProvider::lookup<NotificationBloc>(this);
        } catch (const std::logic_error&) {
            return;  // outside the app's root (a test of home's parts): no badge
        }
    }
    m_subscription =
        m_bloc->listen([this](const NotificationState& state) { showCount(unreadCountOf(state)); });
    // Draws the count the bloc already holds, without waiting for its next state.
    showCount(unreadCountOf(m_bloc->state()));
}

QString NotificationButton::badgeText(int count) {
    if (count < 1) return {};
    return count > 99 ? u"99+"_qs : QString::number(count);
}

// isHidden reads the label's own flag, so the text is returned even before the button itself is on
// screen.
QString NotificationButton::badge() const { return m_badge->isHidden() ? QString() : m_badge->text(); }

void NotificationButton::showCount(int count) {
    const QString text = badgeText(count);
    m_badge->setText(text);
    m_badge->setVisible(!text.isEmpty());
    // The label's width follows its text, so placing comes after setText.
    placeBadge();
}

void NotificationButton::placeBadge() {
    // At least 16 by 16: a hint of 24 by 12 in a button 48 wide gives 24 by 16 at x = 24.
    const QSize size = m_badge->sizeHint().expandedTo({kBadgeSize, kBadgeSize});
    m_badge->setGeometry(width() - size.width(), 0, size.width(), size.height());
    m_badge->raise();
}

void NotificationButton::resizeEvent(QResizeEvent* event) {
    HomeAppBarButton::resizeEvent(event);
    placeBadge();
}

}  // namespace app
