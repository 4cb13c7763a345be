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

    QPushButton* loginButton() const { return m_login; }
    QPushButton* signUpButton() const { return m_signUp; }
    QColor signUpBorderColor() const { return m_border; }
    QColor signUpFill() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPushButton* m_login = nullptr;
    QPushButton* m_signUp = nullptr;
    QColor m_border;
    QColor m_fill;
};

}  // namespace app
