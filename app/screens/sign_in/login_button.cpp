/*
 * A styled push button whose loading state is simply its disabled state; its size hint is tied to
 * its maximum width, so later size limits set by a form carry over to the hint.
 */
#include "app/screens/sign_in/login_button.h"

#include "app/helpers/kit_settings.h"
#include "app/helpers/style_helper.h"

namespace app {

LoginButton::LoginButton(const QString& text, std::function<void()> onPressed, bool loading, QWidget* parent)
    : QPushButton(text, parent) {
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(50);
    setMaximumWidth(500);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setStyleSheet(
        StyleHelper::raisedButtonSheet(StyleHelper::loginButtonStyle(),
                                       TextStyle{KitSettings::current().primaryTextColor, 16, 500}) +
        QStringLiteral("QPushButton:disabled { background-color: #9e9e9e; }"));
    // An empty function is not connected, since calling it would throw.
    if (onPressed) connect(this, &QPushButton::clicked, this, std::move(onPressed));
    setLoading(loading);
}

QSize LoginButton::sizeHint() const {
    // With the defaults the hint is 500 wide and at least 50 high; after setFixedSize(300, 50) it
    // is 300 by 50.
    return {maximumWidth(), qMax(minimumHeight(), QPushButton::sizeHint().height())};
}

}  // namespace app
