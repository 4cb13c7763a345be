#pragma once

#include <QPixmap>
#include <QWidget>

class QPushButton;

namespace app {

// The Rastwell welcome: one picture over 60 per cent of the height, a panel with title and text
// and "Get Started", at most 500 wide, into the sign-in.
class RastwellLoginOnboarding : public QWidget {
    Q_OBJECT

public:
    static constexpr int kButtonMaxWidth = 500;

    explicit RastwellLoginOnboarding(QWidget* parent = nullptr);

    QPushButton* getStartedButton() const { return m_start; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPixmap m_picture;
    QWidget* m_panel = nullptr;
    QPushButton* m_start = nullptr;
};

}  // namespace app
