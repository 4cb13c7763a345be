#include "app/screens/opening.h"

#include "app/helpers/asset_helper.h"
#include "app/helpers/kit_settings.h"

#include <QPainter>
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
    : QWidget(parent), label_(labelWidget), bottom_(bottomWidget) {
    setObjectName(QStringLiteral("Opening"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (loginFormFactory()) {
        form_ = loginFormFactory()(labelWidget, bottomWidget);
    } else {
        // Without the sign-in feature the extras still show where the form would put them.
        form_ = new QWidget;
        auto* inner = new QVBoxLayout(form_);
        inner->addStretch();
        if (labelWidget) inner->addWidget(labelWidget);
        if (bottomWidget) inner->addWidget(bottomWidget);
    }
    if (form_) {
        form_->setParent(this);
        column->addWidget(form_);
    }
}

void Opening::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (KitSettings::current().showOpeningBackgroundImage) {
        painter.drawPixmap(rect(), AssetHelper::pixmap(AssetHelper::openingBackGround(), size()));
    }
}

}  // namespace app
