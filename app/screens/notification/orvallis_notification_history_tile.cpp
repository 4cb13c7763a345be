#include "app/screens/notification/orvallis_notification_history_tile.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "app/base/logging_helper.h"
#include "app/helpers/asset_helper.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/notification/notification_history_tile.h"
#include "app/ui/rounded_box.h"
#include "app/screens/notification/safe_rich_text.h"
#include "platform/ui/pressable.h"

namespace app {
namespace {

constexpr int kLogoSize = 48;

}  // namespace

OrvallisNotificationHistoryTile::OrvallisNotificationHistoryTile(PushNotification notification,
                                                                 const QString& userName, QWidget* parent)
    : QWidget(parent), m_notification(std::move(notification)) {
    setObjectName(u"OrvallisNotificationHistoryTile"_qs);
    if (!NotificationHistoryTile::hasText(m_notification)) return;
    platform::Pressable::attach(this, [this] { NotificationHistoryTile::open(this, m_notification); });
    setCursor(Qt::PointingHandCursor);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 6, 12, 6);
    auto* box = new RoundedBox({.fill = Qt::white, .radius = 16, .border = QColor(0xE0, 0xE0, 0xE0)}, this);
    box->setObjectName(u"orvallisNotificationBox"_qs);
    outer->addWidget(box);

    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(8);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(NotificationHistoryTile::logoBadge(kLogoSize, 10, {.fill = Qt::black, .radius = 8},
                                                      u"orvallisNotificationLogo"_qs, box),
                   0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    auto* title = new SafeRichText(textOf(m_notification.notificationTitle), userName,
                                   {.pixelSize = 14, .weight = 400, .color = QColor(0x42, 0x42, 0x42)}, box);
    title->setObjectName(u"notificationTitle"_qs);
    texts->addWidget(title);
    if (const QString body = textOf(m_notification.body); !body.isEmpty()) {
        auto* text = new SafeRichText(
            body, userName, {.pixelSize = 12, .weight = 500, .color = Qt::gray, .lineHeight = 1.4}, box);
        text->setObjectName(u"notificationBody"_qs);
        texts->addWidget(text);
    }
    row->addLayout(texts, 1);
    column->addLayout(row);
    NotificationHistoryTile::addPicture(column, m_notification, 180, 12);
    if (m_notification.receivedAt) {
        column->addWidget(
            NotificationHistoryTile::timeLabel(u"\u23F0 "_qs + absoluteTime(*m_notification.receivedAt),
                                               QColor(0x1E, 0x88, 0xE5), box),
            0, Qt::AlignRight);
    }
}

QString OrvallisNotificationHistoryTile::absoluteTime(std::int64_t receivedAtMs) {
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(receivedAtMs).toLocalTime();
    if (!local.isValid()) {
        dLog(u"Error formatting time: invalid time"_qs);
        return u"Unknown time"_qs;
    }
    return UIHelper::getFormattedDate(local, u"dd-MM-yyyy \u00B7 hh:mm AP"_qs);
}

void OrvallisNotificationHistoryTile::mousePressEvent(QMouseEvent* event) { event->accept(); }

void OrvallisNotificationHistoryTile::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        NotificationHistoryTile::open(this, m_notification);
}

}  // namespace app
