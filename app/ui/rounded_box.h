#pragma once

#include <QColor>
#include <QWidget>

namespace app {

// A plain box with rounded corners, a fill and an optional one-pixel border, painted by itself: the
// same look as a style sheet's background and border-radius, without styling every widget inside
// it (a list of many such boxes under one style sheet polishes each of their children).
class RoundedBox : public QWidget {
public:
    struct Look {
        QColor fill = Qt::white;
        double radius = 0;
        QColor border;  // none unless valid
    };

    explicit RoundedBox(Look look, QWidget* parent = nullptr);

    const Look& look() const { return m_look; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look m_look;
};

}  // namespace app
