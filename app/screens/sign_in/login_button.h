#pragma once

#include <QPushButton>
#include <functional>

namespace app {

// The filled button of the sign-in forms in the login button style. While loading it takes no
// presses.
class LoginButton : public QPushButton {
    Q_OBJECT

public:
    LoginButton(const QString& text, std::function<void()> onPressed, bool loading = false,
                QWidget* parent = nullptr);

    void setLoading(bool loading) { setEnabled(!loading); }
    bool isLoading() const { return !isEnabled(); }
    // As wide as the form allows up to 500, also where the form centres it.
    QSize sizeHint() const override;
};

}  // namespace app
