#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>

#include "app/storage/push_notification.h"

namespace app {

// The Orvallis flavor's card of a message: a rounded, grey-bordered box that is one tap area,
// a square logo on black, the body only when there is one, a taller picture and the absolute
// local time under the rest.
class OrvallisNotificationHistoryTile : public QWidget {
    Q_OBJECT

public:
    OrvallisNotificationHistoryTile(PushNotification notification, const QString& userName,
                                    QWidget* parent = nullptr);

    // "dd-MM-yyyy · hh:mm AM" in local time.
    static QString absoluteTime(std::int64_t receivedAtMs);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    PushNotification m_notification;
};

}  // namespace app
