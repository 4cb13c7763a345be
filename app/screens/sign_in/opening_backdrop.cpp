/*
 * Paints the shared background of the sign-in pages and builds their logo label; paintEvent reads
 * the kit settings on each repaint.
 */
#include "app/screens/sign_in/opening_backdrop.h"

#include "app/helpers/asset_helper.h"
#include "app/helpers/kit_settings.h"

#include <QLabel>
#include <QPainter>

namespace app {

OpeningBackdrop::OpeningBackdrop(QWidget* parent) : QWidget(parent) {}

QLabel* OpeningBackdrop::appLogo(const QSize& size, QWidget* parent) {
    auto* logo = new QLabel(parent);
    logo->setObjectName(QStringLiteral("imageKey"));
    logo->setAlignment(Qt::AlignCenter);
    logo->setFixedHeight(size.height());
    logo->setPixmap(AssetHelper::pixmap(AssetHelper::appLogo(), size));
    return logo;
}

void OpeningBackdrop::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // White goes down first, so it is the whole page when the setting is off and shows through
    // transparent parts of the picture.
    painter.fillRect(rect(), Qt::white);
    if (KitSettings::current().showOpeningBackgroundImage)
        painter.drawPixmap(rect(), AssetHelper::pixmap(AssetHelper::openingBackGround(), size()));
}

}  // namespace app
