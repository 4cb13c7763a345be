/*
 * Builds the Orvallis design of a message card and refills it for another message of the same
 * shape. Text tests, shape, logo, picture and opening come from NotificationHistoryTile's static
 * helpers, so the rules for reusing a card are the same in both designs; layout, colours and the
 * absolute time are its own. The constructor decides which parts exist, and bind then only changes
 * their contents. The shape taken at construction therefore has to hold for the card's whole life.
 */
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
#include "app/ui/image_builder.h"
#include "platform/ui/pressable.h"

namespace app {
namespace {

constexpr int kLogoSize = 48;

}  // namespace

OrvallisNotificationHistoryTile::OrvallisNotificationHistoryTile(PushNotification notification,
                                                                 const QString& userName, QWidget* parent)
    : QWidget(parent),
      m_notification(std::move(notification)),
      m_shape(NotificationHistoryTile::shapeOf(m_notification)) {
    setObjectName(u"OrvallisNotificationHistoryTile"_qs);
    // A message without text leaves the widget without layout or parts; bind then finds only null
    // pointers and just stores the new message.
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
    // Asks for a logo of 48 - 10 = 38 pixels, centred on the black square.
    row->addWidget(NotificationHistoryTile::logoBadge(kLogoSize, 10, {.fill = Qt::black, .radius = 8},
                                                      u"orvallisNotificationLogo"_qs, box),
                   0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(4);
    m_title = new SafeRichText(textOf(m_notification.notificationTitle), userName,
                               {.pixelSize = 14, .weight = 400, .color = QColor(0x42, 0x42, 0x42)}, box);
    m_title->setObjectName(u"notificationTitle"_qs);
    texts->addWidget(m_title);
    // Made only for a body that is not empty. shapeOf sets its body bit by the same test, so a
    // message with a body is not bound to a card that has no label for it.
    if (const QString body = textOf(m_notification.body); !body.isEmpty()) {
        m_body = new SafeRichText(
            body, userName, {.pixelSize = 12, .weight = 500, .color = Qt::gray, .lineHeight = 1.4}, box);
        m_body->setObjectName(u"notificationBody"_qs);
        texts->addWidget(m_body);
    }
    row->addLayout(texts, 1);
    column->addLayout(row);
    // Goes into the outer column rather than beside the logo, so the picture lies under the whole
    // row of logo and texts.
    m_picture = NotificationHistoryTile::addPicture(column, m_notification, 180, 12);
    if (m_notification.receivedAt) {
        m_time = NotificationHistoryTile::timeLabel(timeText(*m_notification.receivedAt),
                                                    QColor(0x1E, 0x88, 0xE5), box);
        column->addWidget(m_time, 0, Qt::AlignRight);
    }
}

bool OrvallisNotificationHistoryTile::bind(PushNotification notification, const QString& userName) {
    if (NotificationHistoryTile::shapeOf(notification) != m_shape) return false;
    m_notification = std::move(notification);
    if (m_title) m_title->setText(textOf(m_notification.notificationTitle), userName);
    if (m_body) m_body->setText(textOf(m_notification.body), userName);
    // The label exists only if the first message had a time, and an equal shape means that this
    // one has a time too, so there is a value to dereference.
    if (m_time) m_time->setText(timeText(*m_notification.receivedAt));
    if (m_picture) m_picture->showNewPhoto(NotificationHistoryTile::pictureOf(m_notification));
    return true;
}

// Used by both the constructor and bind, so the sign in front of the time stays the same when the
// card is reused.
QString OrvallisNotificationHistoryTile::timeText(std::int64_t receivedAtMs) {
    return u"\u23F0 "_qs + absoluteTime(receivedAtMs);
}

QString OrvallisNotificationHistoryTile::absoluteTime(std::int64_t receivedAtMs) {
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(receivedAtMs).toLocalTime();
    // An invalid QDateTime throws nothing, so it is tested for here instead of being caught as in
    // NotificationHistoryTile::timePassed.
    if (!local.isValid()) {
        dLog(u"Error formatting time: invalid time"_qs);
        return u"Unknown time"_qs;
    }
    // In Qt's patterns MM is the month and mm the minutes, and AP makes hh count to twelve.
    return UIHelper::getFormattedDate(local, u"dd-MM-yyyy \u00B7 hh:mm AP"_qs);
}

// Keeps the press from travelling on to the widget around the card, as QWidget's default would let
// it.
void OrvallisNotificationHistoryTile::mousePressEvent(QMouseEvent* event) { event->accept(); }

// Presses and releases beside a link reach the card because SafeRichText ignores them; those that
// began on a link stay there.
void OrvallisNotificationHistoryTile::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        NotificationHistoryTile::open(this, m_notification);
}

}  // namespace app
