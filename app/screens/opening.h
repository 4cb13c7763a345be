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

    QWidget* loginForm() const { return m_form; }
    QWidget* labelWidget() const { return m_label; }
    QWidget* bottomWidget() const { return m_bottom; }

private:
    QWidget* m_form = nullptr;
    QPointer<QWidget> m_label;
    QPointer<QWidget> m_bottom;
};

}  // namespace app
