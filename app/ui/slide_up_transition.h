#pragma once

#include <QObject>

class QWidget;

namespace app {

// The page transition of the app's routes: on its first show a page slides up from one full
// height below into place, shaped by the standard "ease" curve.
class SlideUpTransition : public QObject {
    Q_OBJECT

public:
    static constexpr int kDurationMs = 300;

    // Watches `page` and runs the transition when it is first shown. Once per page.
    static void attach(QWidget* page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit SlideUpTransition(QWidget* page);
};

}  // namespace app
