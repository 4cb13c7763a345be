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

    QPushButton* loginButton() const { return m_login; }
    QPushButton* signUpButton() const { return m_signUp; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPushButton* m_login = nullptr;
    QPushButton* m_signUp = nullptr;
    class QLabel* m_logo = nullptr;
};

}  // namespace app
