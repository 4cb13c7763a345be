#pragma once

#include <QPixmap>
#include <QWidget>

class QPushButton;

namespace app {

// The Sorvinek welcome: picture, title and text on the flavor's login background, and "Get
// Started" into the sign-in.
class SorvinekOnboardingScreen : public QWidget {
    Q_OBJECT

public:
    explicit SorvinekOnboardingScreen(QWidget* parent = nullptr);

    QPushButton* getStartedButton() const { return m_start; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPixmap m_background;
    QPixmap m_picture;
    QWidget* m_panel = nullptr;
    QPushButton* m_start = nullptr;
};

}  // namespace app
