#pragma once

#include <QWidget>

namespace app {

// A grey left arrow and "Back"; a tap anywhere on it closes the page.
class GoBack : public QWidget {
    Q_OBJECT

public:
    explicit GoBack(QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace app
