#pragma once

#include <QWidget>

class QPushButton;

namespace app {

// The row under the password field: "Forgot Password?" and "Reset", which opens the reset.
class ForgotPassword : public QWidget {
    Q_OBJECT

public:
    explicit ForgotPassword(QWidget* parent = nullptr);

    QPushButton* resetButton() const { return m_reset; }

private:
    QPushButton* m_reset = nullptr;
};

}  // namespace app
