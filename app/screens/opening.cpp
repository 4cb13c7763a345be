#include "app/screens/opening.h"

#include "app/screens/sign_in/new_login_opening.h"

#include <QVBoxLayout>

namespace app {

namespace {
Opening::LoginFormFactory& loginFormFactory() {
    static Opening::LoginFormFactory factory;
    return factory;
}
}  // namespace

void Opening::setLoginFormFactory(LoginFormFactory factory) {
    loginFormFactory() = std::move(factory);
}

Opening::Opening(QWidget* labelWidget, QWidget* bottomWidget, QWidget* parent)
    : OpeningBackdrop(parent), label_(labelWidget), bottom_(bottomWidget) {
    setObjectName(QStringLiteral("Opening"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    form_ = loginFormFactory() ? loginFormFactory()(labelWidget, bottomWidget)
                               : new NewLoginOpening(labelWidget, bottomWidget);
    if (form_) {
        form_->setParent(this);
        column->addWidget(form_);
    }
}

}  // namespace app
