#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

namespace app {

// The welcome screen of a signed-out user: the sign-in form on the institute's opening picture.
// The form belongs to the sign-in feature, which registers how it is made; `labelWidget` takes
// the place of the form's heading and `bottomWidget` sits below its input field.
class Opening : public QWidget {
    Q_OBJECT

public:
    using LoginFormFactory = std::function<QWidget*(QWidget* labelWidget, QWidget* bottomWidget)>;
    static void setLoginFormFactory(LoginFormFactory factory);

    explicit Opening(QWidget* labelWidget = nullptr, QWidget* bottomWidget = nullptr,
                     QWidget* parent = nullptr);

    QWidget* loginForm() const { return form_; }
    QWidget* labelWidget() const { return label_; }
    QWidget* bottomWidget() const { return bottom_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* form_ = nullptr;
    QPointer<QWidget> label_;
    QPointer<QWidget> bottom_;
};

}  // namespace app
