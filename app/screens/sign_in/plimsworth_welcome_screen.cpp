/*
 * Lays out a static black page in one column and hands its single button to the shared sign-in
 * opener; the page itself keeps no state beyond the button pointer.
 */
#include "app/screens/sign_in/plimsworth_welcome_screen.h"

#include "app/screens/routes/sign_in_routes.h"

#include "app/screens/sign_in/client_welcome_parts.h"

#include <QVBoxLayout>

namespace app {

PlimsworthWelcomeScreen::PlimsworthWelcomeScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("PlimsworthWelcomeScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#PlimsworthWelcomeScreen { background: black; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(40, 40, 40, 40);
    column->setSpacing(0);
    // The only stretch of the column sits above the picture, so spare height collects there and
    // the picture, greeting and button stay together at the bottom.
    column->addStretch(1);
    auto* picture = new QLabel(this);
    picture->setPixmap(ClientWelcomeParts::picture(u"assets/images/flavors/plimsworth/welcome_image.png"_qs,
                                                   QSize(280, 280)));
    picture->setAlignment(Qt::AlignCenter);
    column->addWidget(picture);
    column->addSpacing(50);
    // Each line gets a label of its own, so the greeting breaks at the same place whatever the
    // width of the page.
    for (const QString& line : {u"Welcome to"_qs, u"Plimsworth \U0001F44B"_qs}) {
        auto* label = new QLabel(line, this);
        label->setStyleSheet(QStringLiteral("font-size: 24px; color: #F5F5F5;"));
        column->addWidget(label);
    }
    column->addSpacing(50);
    m_start = ClientWelcomeParts::button(
        u"Get Started"_qs, 50, 8,
        ClientWelcomeParts::goldGradient() + u" color: #1A1A1A; border: none; font-size: 16px;"_qs,
        [this] { ClientWelcomeParts::openSignIn(this); }, this);
    column->addWidget(m_start);
}

QWidget* makeScreen(const PlimsworthWelcomeRoute&) { return new PlimsworthWelcomeScreen; }

}  // namespace app
