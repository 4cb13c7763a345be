#pragma once

#include <QWidget>

namespace app {

// The height `widget` takes at `width`: what it asks for at that width (its hint without a
// height-for-width rule), within its bounds.
int heightAtWidth(const QWidget* widget, int width);

// A widget that places its children itself and is as high as its width gives: a subclass says
// how high it is at a width and where its children stand; this follows resizes, a window-class
// change and a child that asks for a new size.
class SelfPlacingWidget : public QWidget {
    Q_OBJECT

public:
    explicit SelfPlacingWidget(QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    // Places the children for the current width.
    virtual void place() = 0;
    // Asks the layout above for a new size and places the children again.
    void replace();

    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace app
