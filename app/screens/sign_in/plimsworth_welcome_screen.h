#pragma once

#include <QWidget>

class QPushButton;

namespace app {

// The Plimsworth welcome: picture and greeting on black, and "Get Started" into the sign-in.
class PlimsworthWelcomeScreen : public QWidget {
    Q_OBJECT

public:
    explicit PlimsworthWelcomeScreen(QWidget* parent = nullptr);

    QPushButton* getStartedButton() const { return m_start; }

private:
    QPushButton* m_start = nullptr;
};

}  // namespace app
