#pragma once

#include <QWidget>

class QPushButton;

namespace app {

// The Orvallis welcome, scrollable: picture, the creator's name and "Get Started" into the
// sign-in.
class OrvallisWelcomeScreen : public QWidget {
    Q_OBJECT

public:
    explicit OrvallisWelcomeScreen(QWidget* parent = nullptr);

    QPushButton* getStartedButton() const { return m_start; }

private:
    QPushButton* m_start = nullptr;
};

}  // namespace app
