#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "app/storage/push_notification.h"
#include "app/ui/rounded_box.h"

class QBoxLayout;
class QLabel;

namespace app {

class ImageBuilder;
class SafeRichText;

// One message of the history: a white card with the app's logo, the title and body as safe
// rich text, how long ago it came and its picture. A tap opens the screen the message names.
// A message with neither title nor body is an empty box.
class NotificationHistoryTile : public QWidget {
    Q_OBJECT

public:
    NotificationHistoryTile(PushNotification notification, const QString& userName,
                            QWidget* parent = nullptr);

    const PushNotification& notification() const { return m_notification; }

    // Which parts a message's card has (text, body, picture, time): a card shows another message
    // of the same shape without being made anew.
    static int shapeOf(const PushNotification& notification);
    // Shows `notification` in this card; false (the card unchanged) when its shape differs.
    bool bind(PushNotification notification, const QString& userName);

    // The parts both designs share, painted by themselves (no style sheet: a list of them would
    // polish every widget of every row): the app's logo `inset` pixels inside a `side` square
    // box, and the time a message came in its colour.
    static QWidget* logoBadge(int side, int inset, RoundedBox::Look look, const QString& name,
                              QWidget* parent);
    static QLabel* timeLabel(const QString& text, const QColor& colour, QWidget* parent);

    // "5 hours ago" and the like; empty under a second or without a time; "Unknown time" when
    // the time cannot be formatted.
    static QString timePassed(std::optional<std::int64_t> receivedAtMs);
    // Whether a message shows anything at all.
    static bool hasText(const PushNotification& notification);
    // Opens the screen `notification` names from `context`; nothing when it names none.
    static void open(QWidget* context, const PushNotification& notification);
    // The message's picture, `height` high, when it has one (else null).
    static ImageBuilder* addPicture(QBoxLayout* column, const PushNotification& notification, int height,
                                    double radius);
    static QString pictureOf(const PushNotification& notification);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    PushNotification m_notification;
    int m_shape;
    SafeRichText* m_title = nullptr;
    SafeRichText* m_body = nullptr;
    QLabel* m_time = nullptr;
    ImageBuilder* m_picture = nullptr;
};

}  // namespace app
