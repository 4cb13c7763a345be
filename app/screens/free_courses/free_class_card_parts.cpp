/*
 * Makes the two action buttons of the free class cards, so that they share one look and fixed
 * object names. The play icon is drawn in code and needs no image asset.
 */
#include "app/screens/free_courses/free_class_card_parts.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "app/ui/primary_button.h"

namespace app {
namespace {

QLabel* freeClassPlayIcon() {
    QPixmap pixmap(14, 14);
    // A new pixmap's contents are undefined, so it is cleared before the triangle is drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPolygon(QPolygonF({QPointF(3, 2), QPointF(12, 7), QPointF(3, 12)}));
    // Painting must end before the pixmap is handed on, as the painter still holds it until then.
    painter.end();
    // Made without a parent; it is passed to the button as its leading widget.
    auto* icon = new QLabel;
    icon->setPixmap(pixmap);
    return icon;
}

}  // namespace

PrimaryButton* freeClassWatchButton(std::function<void()> onPressed, QWidget* parent) {
    auto* button = new PrimaryButton({.onPressed = std::move(onPressed),
                                      .text = u"Watch "_qs,
                                      .leading = freeClassPlayIcon(),
                                      .fontSize = 13},
                                     parent);
    button->setObjectName(u"watchButton"_qs);
    return button;
}

PrimaryButton* freeClassPdfButton(std::function<void()> onPressed, QWidget* parent) {
    auto* button = new PrimaryButton(
        {.onPressed = std::move(onPressed), .text = u"View PDF"_qs, .fontSize = 13}, parent);
    button->setObjectName(u"pdfButton"_qs);
    return button;
}

}  // namespace app
