/*
 * Builds a card for one push message and refills it when it has to show another. The constructor
 * lays out logo, title, body, time and picture and keeps pointers to the parts that change;
 * shapeOf sums up which parts a message needs, and bind reuses the card only when that sum
 * matches. The static helpers also serve the Orvallis card, so both designs judge text, shape and
 * picture alike. A tap ends in open, which hands the message to NotificationScreens.
 */
#include "app/screens/notification/notification_history_tile.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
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

// m_shape is computed from the member, because the parameter has been moved from by then. This
// relies on m_notification being declared before m_shape.
NotificationHistoryTile::NotificationHistoryTile(PushNotification notification, const QString& userName,
                                                 QWidget* parent)
    : QWidget(parent), m_notification(std::move(notification)), m_shape(shapeOf(m_notification)) {
    setObjectName(u"NotificationHistoryTile"_qs);
    // Without text nothing is built and the part pointers stay null, which is why bind tests each
    // of them before use.
    if (!hasText(m_notification)) return;
    // The lambda reads m_notification when it runs, so after a bind it opens the message now
    // shown.
    platform::Pressable::attach(this, [this] { open(this, m_notification); });
    setCursor(Qt::PointingHandCursor);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(UIHelper::getCardMargin());
    auto* card = new RoundedBox({.fill = Qt::white, .radius = 4}, this);
    card->setObjectName(u"notificationCard"_qs);
    outer->addWidget(card);

    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(16);
    // A radius of half the side, 20 for 40, rounds the box into a circle.
    row->addWidget(logoBadge(kAvatarSize, 8, {.fill = QColor(0xEE, 0xEE, 0xEE), .radius = kAvatarSize / 2.0},
                             u"notificationAvatar"_qs, card),
                   0, Qt::AlignTop);

    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    const SafeRichText::Style style{.pixelSize = 15, .weight = 500};
    m_title = new SafeRichText(textOf(m_notification.notificationTitle), userName, style, card);
    m_title->setObjectName(u"notificationTitle"_qs);
    column->addWidget(m_title);
    // The body gets its label even when its text is empty, unlike the time and the picture, which
    // are made only when there is something to show.
    m_body = new SafeRichText(textOf(m_notification.body), userName, style, card);
    m_body->setObjectName(u"notificationBody"_qs);
    column->addWidget(m_body);
    if (m_notification.receivedAt) {
        m_time = timeLabel(timePassed(m_notification.receivedAt), Qt::gray, card);
        column->addWidget(m_time);
    }
    m_picture = addPicture(column, m_notification, 100, 7);
    row->addLayout(column, 1);
}

// Each part has one bit: 1 text, 2 body, 4 picture, 8 time. A message with title, body and time
// but no picture gives 1 + 2 + 8 = 11, and the same with a picture gives 15, so neither fits the
// other's card. A missing title needs no bit, as its label exists whenever the message has text
// and can simply be emptied.
int NotificationHistoryTile::shapeOf(const PushNotification& notification) {
    return (hasText(notification) ? 1 : 0) | (textOf(notification.body).isEmpty() ? 0 : 2) |
           (pictureOf(notification).isEmpty() ? 0 : 4) | (notification.receivedAt ? 8 : 0);
}

bool NotificationHistoryTile::bind(PushNotification notification, const QString& userName) {
    // Compared before anything is assigned, so a refusal leaves the card as it was.
    if (shapeOf(notification) != m_shape) return false;
    m_notification = std::move(notification);
    if (m_title) m_title->setText(textOf(m_notification.notificationTitle), userName);
    if (m_body) m_body->setText(textOf(m_notification.body), userName);
    // The wording is worked out only here and in the constructor; a card that is left alone keeps
    // the text it was given.
    if (m_time) m_time->setText(timePassed(m_notification.receivedAt));
    if (m_picture) m_picture->showNewPhoto(pictureOf(m_notification));
    return true;
}

QWidget* NotificationHistoryTile::logoBadge(int side, int inset, RoundedBox::Look look, const QString& name,
                                            QWidget* parent) {
    auto* badge = new RoundedBox(std::move(look), parent);
    badge->setObjectName(name);
    badge->setFixedSize(side, side);
    auto* centre = new QVBoxLayout(badge);
    centre->setContentsMargins(0, 0, 0, 0);
    auto* logo = new QLabel(badge);
    // The inset comes off the side once, not once per edge: 40 and 8 ask for a 32 pixel logo,
    // which leaves 4 pixels on each side when centred.
    logo->setPixmap(AssetHelper::pixmap(AssetHelper::appLogo(), {side - inset, side - inset}));
    logo->setAlignment(Qt::AlignCenter);
    centre->addWidget(logo);
    return badge;
}

QLabel* NotificationHistoryTile::timeLabel(const QString& text, const QColor& colour, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(u"notificationTime"_qs);
    QFont font = label->font();
    font.setPixelSize(12);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

QString NotificationHistoryTile::timePassed(std::optional<std::int64_t> receivedAtMs) {
    if (!receivedAtMs) return {};
    // A failure while formatting ends here as a logged fallback text, so it does not stop the card
    // from being built or bound.
    try {
        const QDateTime local = QDateTime::fromMSecsSinceEpoch(*receivedAtMs).toLocalTime();
        return UIHelper::getTimePassed(local.toString(u"yyyy-MM-ddTHH:mm:ss.zzz"_qs));
    } catch (...) {
        dLog(u"Error formatting time: "_qs + platform::currentExceptionText());
        return u"Unknown time"_qs;
    }
}

// Tests presence, not length: a title that is present but empty still counts as text, whereas the
// body bit of shapeOf needs a body that is not empty.
bool NotificationHistoryTile::hasText(const PushNotification& notification) {
    return notification.notificationTitle || notification.body;
}

void NotificationHistoryTile::open(QWidget* context, const PushNotification& notification) {
    // Failures are logged by the opener and open nothing.
    (void)NotificationScreens::openNotification(context, notification);
}

QString NotificationHistoryTile::pictureOf(const PushNotification& notification) {
    return textOf(notification.image);
}

// Returns before touching the column when there is no picture, so no gap is left for it. The
// picture is made without a parent and gets one from the layout: at once if the column already
// belongs to a widget, otherwise when the column is added to a layout that does.
ImageBuilder* NotificationHistoryTile::addPicture(QBoxLayout* column, const PushNotification& notification,
                                                  int height, double radius) {
    const QString image = pictureOf(notification);
    if (image.isEmpty()) return nullptr;
    column->addSpacing(6);
    auto* picture = new ImageBuilder(
        {.photo = image, .height = static_cast<double>(height), .aspectRatio = 16.0 / 9.0, .radius = radius});
    picture->setObjectName(u"notificationImage"_qs);
    column->addWidget(picture, 0, Qt::AlignLeft);
    return picture;
}

// QWidget ignores a press by default, which would pass it on to the widget around the card;
// accepting it ends it here.
void NotificationHistoryTile::mousePressEvent(QMouseEvent* event) { event->accept(); }

// Letting go outside the card opens nothing, so a press can be called off by dragging away. After
// a press on a link the release stays with SafeRichText and does not arrive here.
void NotificationHistoryTile::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        hasText(m_notification))
        open(this, m_notification);
}

}  // namespace app
