#pragma once

#include <QGraphicsView>
#include <QUrl>

class QGraphicsPixmapItem;

namespace app {

// A network picture fitted inside its box that the wheel zooms and a drag pans.
class ZoomableImage : public QGraphicsView {
    Q_OBJECT

public:
    explicit ZoomableImage(const QUrl& url, QWidget* parent = nullptr);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();
    QGraphicsPixmapItem* m_item = nullptr;
    double m_zoom = 1.0;
};

}  // namespace app
