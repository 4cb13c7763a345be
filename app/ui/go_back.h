#pragma once

#include <QWidget>

namespace app {

// A grey left arrow and "Back"; a tap anywhere on it (or Return on it) asks to close the page,
// which the page may decline as it declines Escape.
class GoBack : public QWidget {
    Q_OBJECT

public:
    explicit GoBack(QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace app
