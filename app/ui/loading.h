#pragma once

#include <QTimer>
#include <QWidget>

namespace app {

// The small activity indicator: a ring of fading spokes in black, centred in its space.
class Loading : public QWidget {
    Q_OBJECT

public:
    explicit Loading(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {24, 24}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer m_timer;
    int m_step = 0;
};

}  // namespace app
