#pragma once

#include <QWidget>

class QLabel;

namespace app {

// The page under every sign-in screen: the institute's opening picture filling it (when the
// flavor shows it) on white.
class OpeningBackdrop : public QWidget {
    Q_OBJECT

public:
    explicit OpeningBackdrop(QWidget* parent = nullptr);

    // The app logo scaled into `size`, centred.
    static QLabel* appLogo(const QSize& size, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace app
