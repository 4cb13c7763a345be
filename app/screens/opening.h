#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "app/screens/sign_in/opening_backdrop.h"

namespace app {

// The welcome screen of a signed-out user: the sign-in form (NewLoginOpening) on the institute's
// opening picture. `labelWidget` takes the place of the form's heading and `bottomWidget` sits
// below its input field. A flavor may register another form.
class Opening : public OpeningBackdrop {
    Q_OBJECT

public:
    using LoginFormFactory = std::function<QWidget*(QWidget* labelWidget, QWidget* bottomWidget)>;
    static void setLoginFormFactory(LoginFormFactory factory);

    explicit Opening(QWidget* labelWidget = nullptr, QWidget* bottomWidget = nullptr,
                     QWidget* parent = nullptr);

    QWidget* loginForm() const { return form_; }
    QWidget* labelWidget() const { return label_; }
    QWidget* bottomWidget() const { return bottom_; }

private:
    QWidget* form_ = nullptr;
    QPointer<QWidget> label_;
    QPointer<QWidget> bottom_;
};

}  // namespace app
