#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>

#include "app/storage/push_notification.h"

class QLabel;

namespace app {

class ImageBuilder;
class SafeRichText;

// The Orvallis flavor's card of a message: a rounded, grey-bordered box that is one tap area,
// a square logo on black, the body only when there is one, a taller picture and the absolute
// local time under the rest.
class OrvallisNotificationHistoryTile : public QWidget {
    Q_OBJECT

public:
    OrvallisNotificationHistoryTile(PushNotification notification, const QString& userName,
                                    QWidget* parent = nullptr);

    const PushNotification& notification() const { return m_notification; }
    // Shows `notification` in this card; false (the card unchanged) when its shape differs
    // (NotificationHistoryTile::shapeOf).
    bool bind(PushNotification notification, const QString& userName);

    // "dd-MM-yyyy · hh:mm AM" in local time.
    static QString absoluteTime(std::int64_t receivedAtMs);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    static QString timeText(std::int64_t receivedAtMs);

    PushNotification m_notification;
    int m_shape;
    SafeRichText* m_title = nullptr;
    SafeRichText* m_body = nullptr;
    QLabel* m_time = nullptr;
    ImageBuilder* m_picture = nullptr;
};

}  // namespace app
