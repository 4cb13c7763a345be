/*
 * Draws a framed row and emits clicked() from two places: the callback given to Pressable and a
 * left-button release. The owner connects to that signal; the card opens nothing itself.
 */
#include "app/screens/pedometer/view_walks_card.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

#include "app/helpers/asset_helper.h"
#include "platform/ui/pressable.h"

namespace app {

ViewWalksCard::ViewWalksCard(QWidget* parent) : QFrame(parent) {
    platform::Pressable::attach(this, [this] { Q_EMIT clicked(); });
    setObjectName(u"ViewWalksCard"_qs);
    setCursor(Qt::PointingHandCursor);
    // Selected by name: QLabel is a QFrame too, so a rule for QFrame would also frame the labels.
    setStyleSheet(
        u"#ViewWalksCard { background: white; border: 1px solid #E0E0E0; border-radius: 10px; }"_qs);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    auto* calendar = new QLabel;
    calendar->setPixmap(AssetHelper::pixmap(AssetHelper::calender(), QSize(24, 24)));
    auto* text = new QLabel(u"View Walks"_qs);
    text->setStyleSheet(u"font-size: 16px; color: #212121;"_qs);
    auto* arrow = new QLabel(QString(QChar(0x2192)));
    arrow->setStyleSheet(u"font-size: 20px; color: #757575;"_qs);
    row->addWidget(calendar);
    row->addWidget(text, 1);
    row->addWidget(arrow);
}

void ViewWalksCard::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the card is not a click, so dragging off cancels the tap.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) Q_EMIT clicked();
    QFrame::mouseReleaseEvent(event);
}

}  // namespace app
