/*
 * Sets one sign-in form on the opening backdrop, from the registered factory or else the default
 * form.
 */
#include "app/screens/opening.h"

#include "app/screens/routes/home_routes.h"

#include "app/screens/sign_in/new_login_opening.h"

#include <QVBoxLayout>

namespace app {

namespace {
// Created on first use, so a factory can be registered even while other static objects are being
// initialised.
Opening::LoginFormFactory& loginFormFactory() {
    static Opening::LoginFormFactory factory;
    return factory;
}
}  // namespace

void Opening::setLoginFormFactory(LoginFormFactory factory) { loginFormFactory() = std::move(factory); }

// The factory is asked once, here, so it must be registered before the screen is made. One that
// returns null leaves the backdrop without a form.
Opening::Opening(QWidget* labelWidget, QWidget* bottomWidget, QWidget* parent)
    : OpeningBackdrop(parent), m_label(labelWidget), m_bottom(bottomWidget) {
    setObjectName(QStringLiteral("Opening"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_form = loginFormFactory() ? loginFormFactory()(labelWidget, bottomWidget)
                                : new NewLoginOpening(labelWidget, bottomWidget);
    if (m_form) {
        m_form->setParent(this);
        column->addWidget(m_form);
    }
}

QWidget* makeScreen(const OpeningRoute&) { return new Opening; }

}  // namespace app
