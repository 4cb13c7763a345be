/*
 * Lays out a welcome page from top to bottom: the logo in the free space, a curved strip, and a
 * white panel with two buttons. The layout is made once in the constructor; the logo gets its
 * picture in resizeEvent(), as its size follows the height of the page, and paintEvent() draws the
 * background behind the child widgets.
 */
#include "app/screens/valdoment_style_opening.h"

#include "app/helpers/asset_helper.h"
#include "app/helpers/kit_settings.h"
#include "app/helpers/style_helper.h"
#include "platform/ui/responsive.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/home_routes.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

// The colour is accepted but not used, hence the missing parameter name.
ValdomentStyleOpening::ValdomentStyleOpening(std::optional<QColor>, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ValdomentStyleOpening"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addStretch();
    m_logo = new QLabel(this);
    m_logo->setAlignment(Qt::AlignCenter);
    column->addWidget(m_logo);
    column->addStretch();
    auto* curve = new QLabel(this);
    curve->setScaledContents(true);
    curve->setFixedHeight(40);
    // Ignoring the width hint lets the strip stretch or shrink with the page; otherwise the 400
    // wide pixmap would set a minimum width.
    curve->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    curve->setPixmap(
        AssetHelper::pixmap(AssetHelper::flavorPath(QStringLiteral("top_curve.png")), QSize(400, 40)));
    column->addWidget(curve);
    auto* panel = new QWidget(this);
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("background: white;"));
    auto* buttons = new QVBoxLayout(panel);
    // With these margins the panel asks for 240 in height: 50 + 50 + 20 + 50 + 20 + 50.
    buttons->setContentsMargins(40, 50, 40, 50);
    buttons->setSpacing(0);
    m_login = new QPushButton(QStringLiteral("Login"), panel);
    m_login->setFixedHeight(50);
    m_login->setStyleSheet(StyleHelper::raisedButtonSheet(
        StyleHelper::loginButtonStyle(), TextStyle{KitSettings::current().primaryTextColor, 16, 500}));
    buttons->addWidget(m_login);
    buttons->addSpacing(20);
    m_signUp = new QPushButton(QStringLiteral("Sign Up"), panel);
    m_signUp->setFixedHeight(50);
    m_signUp->setStyleSheet(
        QStringLiteral("QPushButton { color: black; background: transparent; border: 1px solid black;"
                       " border-radius: 20px; font-size: 16px; }"));
    buttons->addWidget(m_signUp);
    buttons->addSpacing(20);
    column->addWidget(panel);
    for (auto* button : {m_login, m_signUp}) {
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::clicked, this, [this] { navigate(this, OpeningRoute{}); });
    }
}

void ValdomentStyleOpening::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A fifth of the height: 800 gives 160. The lower bound of 1 keeps the requested size from
    // being empty on a page of almost no height.
    const int side = std::max(1, qRound(height() * 0.2));
    m_logo->setPixmap(AssetHelper::pixmap(AssetHelper::appLogo(), QSize(side, side)));
}

void ValdomentStyleOpening::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Asked for at the current size on each paint, so the background follows a resize without any
    // stored state.
    painter.drawPixmap(rect(), AssetHelper::pixmap(AssetHelper::loginOptionBg(), size()));
}

}  // namespace app
