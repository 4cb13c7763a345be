#pragma once

#include <QColor>
#include <QWidget>
#include <optional>

class QPushButton;

namespace app {

// A welcome design that offers "Login" and "Sign Up" over the logo; both open Opening.
class ValdomentStyleOpening : public QWidget {
    Q_OBJECT

public:
    explicit ValdomentStyleOpening(std::optional<QColor> unused = std::nullopt, QWidget* parent = nullptr);

    QPushButton* loginButton() const { return login_; }
    QPushButton* signUpButton() const { return signUp_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPushButton* login_ = nullptr;
    QPushButton* signUp_ = nullptr;
    class QLabel* logo_ = nullptr;
};

}  // namespace app
