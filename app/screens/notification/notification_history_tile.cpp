#include "app/screens/notification/notification_history_tile.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "app/base/logging_helper.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/firebase/notification_screens.h"
#include "app/screens/notification/safe_rich_text.h"
#include "app/ui/image_builder.h"
#include "platform/bloc/error_reporter.h"
#include "platform/ui/pressable.h"

namespace app {
namespace {

constexpr int kAvatarSize = 40;

}  // namespace

NotificationHistoryTile::NotificationHistoryTile(PushNotification notification, const QString& userName,
                                                 QWidget* parent)
    : QWidget(parent), m_notification(std::move(notification)) {
    setObjectName(u"NotificationHistoryTile"_qs);
    if (!hasText(m_notification)) return;
    platform::Pressable::attach(this, [this] { open(this, m_notification); });
    setCursor(Qt::PointingHandCursor);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(UIHelper::getCardMargin());
    auto* card = new QWidget(this);
    card->setObjectName(u"notificationCard"_qs);
    card->setAttribute(Qt::WA_StyledBackground);
    outer->addWidget(card);

    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(16);
    auto* avatar = new QLabel(card);
    avatar->setObjectName(u"notificationAvatar"_qs);
    avatar->setFixedSize(kAvatarSize, kAvatarSize);
    avatar->setPixmap(AssetHelper::pixmap(AssetHelper::appLogo(), {kAvatarSize - 8, kAvatarSize - 8}));
    avatar->setAlignment(Qt::AlignCenter);
    row->addWidget(avatar, 0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    const SafeRichText::Style style{.pixelSize = 15, .weight = 500};
    auto* title = new SafeRichText(textOf(m_notification.notificationTitle), userName, style, card);
    title->setObjectName(u"notificationTitle"_qs);
    column->addWidget(title);
    auto* body = new SafeRichText(textOf(m_notification.body), userName, style, card);
    body->setObjectName(u"notificationBody"_qs);
    column->addWidget(body);
    if (m_notification.receivedAt) {
        auto* age = new QLabel(timePassed(m_notification.receivedAt), card);
        age->setObjectName(u"notificationTime"_qs);
        column->addWidget(age);
    }
    addPicture(column, m_notification, 100, 7);
    row->addLayout(column, 1);
}

const QString& NotificationHistoryTile::styleSheet() {
    static const QString sheet =
        u"#notificationCard { background: white; border-radius: 4px; }"
        u"#notificationAvatar { background: #EEEEEE; border-radius: 20px; }"
        u"#NotificationHistoryTile #notificationTime { color: grey; font-size: 12px; }"
        u"#orvallisNotificationBox { background: white; border: 1px solid #E0E0E0; border-radius: 16px; }"
        u"#orvallisNotificationLogo { background: black; border-radius: 8px; }"
        u"#OrvallisNotificationHistoryTile #notificationTime { color: #1E88E5; font-size: 12px; }"_qs;
    return sheet;
}

QString NotificationHistoryTile::timePassed(std::optional<std::int64_t> receivedAtMs) {
    if (!receivedAtMs) return {};
    try {
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(*receivedAtMs).toLocalTime();
        return UIHelper::getTimePassed(local.toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_qs));
    } catch (...) {
        dLog(u"Error formatting time: "_qs + platform::currentExceptionText());
        return u"Unknown time"_qs;
    }
}

bool NotificationHistoryTile::hasText(const PushNotification& notification) {
    return notification.notificationTitle || notification.body;
}

void NotificationHistoryTile::open(QWidget* context, const PushNotification& notification) {
    // Failures are logged by the opener and open nothing.
    (void)NotificationScreens::openNotification(context, notification);
}

void NotificationHistoryTile::addPicture(QBoxLayout* column, const PushNotification& notification, int height,
                                         double radius) {
    const QString image = textOf(notification.image);
    if (image.isEmpty()) return;
    column->addSpacing(6);
    auto* picture = new ImageBuilder(
        {.photo = image, .height = static_cast<double>(height), .aspectRatio = 16.0 / 9.0, .radius = radius});
    picture->setObjectName(u"notificationImage"_qs);
    column->addWidget(picture, 0, Qt::AlignLeft);
}

void NotificationHistoryTile::mousePressEvent(QMouseEvent* event) { event->accept(); }

void NotificationHistoryTile::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        hasText(m_notification))
        open(this, m_notification);
}

}  // namespace app
