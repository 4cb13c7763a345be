/*
 * Builds a welcome page that paints a picture over its whole area and pins two fixed-size buttons
 * to the bottom centre. The constructor settles the second button's border and fill once and
 * writes them into its style sheet, and both buttons lead to the same route.
 */
#include "app/screens/kobrival_style_opening.h"

#include "app/helpers/asset_helper.h"
#include "app/helpers/kit_settings.h"
#include "app/helpers/style_helper.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/home_routes.h"

#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace app {

// Without a border colour the border takes the text colour, and without a button colour the fill
// is transparent, so the picture shows through.
KobrivalStyleOpening::KobrivalStyleOpening(QColor textColor, std::optional<QColor> borderColor,
                                           std::optional<QColor> buttonColor, QWidget* parent)
    : QWidget(parent),
      m_border(borderColor.value_or(textColor)),
      m_fill(buttonColor.value_or(QColor(Qt::transparent))) {
    setObjectName(QStringLiteral("KobrivalStyleOpening"));
    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->addStretch();
    m_login = new QPushButton(QStringLiteral("Login"), this);
    m_login->setFixedSize(300, 50);
    m_login->setStyleSheet(StyleHelper::raisedButtonSheet(
        StyleHelper::loginButtonStyle(), TextStyle{KitSettings::current().primaryTextColor, 16, 500}));
    column->addWidget(m_login, 0, Qt::AlignHCenter);
    column->addSpacing(20);
    m_signUp = new QPushButton(QStringLiteral("Sign Up"), this);
    m_signUp->setFixedSize(300, 50);
    // HexArgb keeps the alpha: a transparent fill is written as #00000000, where the plain name()
    // would give #000000, an opaque black.
    m_signUp->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: %2; border: 1px solid %3;"
                                           " border-radius: 20px; font-size: 16px; }")
                                .arg(textColor.name(QColor::HexArgb), m_fill.name(QColor::HexArgb),
                                     m_border.name(QColor::HexArgb)));
    column->addWidget(m_signUp, 0, Qt::AlignHCenter);
    column->addSpacing(40);
    for (auto* button : {m_login, m_signUp}) {
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::clicked, this, [this] { navigate(this, OpeningRoute{}); });
    }
}

void KobrivalStyleOpening::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The pixmap is asked for at the widget's current size on each paint, so the picture follows a
    // resize.
    painter.drawPixmap(rect(), AssetHelper::pixmap(AssetHelper::loginOptionBg(), size()));
}

}  // namespace app
