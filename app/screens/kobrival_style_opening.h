#pragma once

#include <QColor>
#include <QWidget>
#include <optional>

class QPushButton;

namespace app {

// A welcome design with "Login" and "Sign Up" at the bottom of the picture; both open Opening.
class KobrivalStyleOpening : public QWidget {
    Q_OBJECT

public:
    KobrivalStyleOpening(QColor textColor, std::optional<QColor> borderColor = std::nullopt,
                         std::optional<QColor> buttonColor = std::nullopt, QWidget* parent = nullptr);

    QPushButton* loginButton() const { return login_; }
    QPushButton* signUpButton() const { return signUp_; }
    QColor signUpBorderColor() const { return border_; }
    QColor signUpFill() const { return fill_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* login_ = nullptr;
    QPushButton* signUp_ = nullptr;
    QColor border_;
    QColor fill_;
};

}  // namespace app
