#pragma once

#include <QGraphicsView>
#include <QUrl>

class QGraphicsPixmapItem;

namespace app {

// A network picture contained in its box, which the wheel zooms (about the pointer) and a drag
// pans. The app logo stands in until the picture is there, and stays when it cannot be had.
class ZoomableImage : public QGraphicsView {
    Q_OBJECT

public:
    // The largest zoom: `largestTimesCover` times the scale at which the picture covers the box,
    // or, when 0, eight times the scale at which it is contained. The smallest is contained.
    explicit ZoomableImage(const QUrl& url, double largestTimesCover = 0, QWidget* parent = nullptr);

    bool isLoading() const { return m_loading; }
    // The picture's scale now, and the scales at which it is contained in and covers the box.
    double pictureScale() const { return transform().m11(); }
    double containScale() const;
    double coverScale() const;

Q_SIGNALS:
    // The picture arrived (`ok`) or could not be had.
    void finished(bool ok);

protected:
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void fit();
    double largestZoom() const;

    QGraphicsPixmapItem* m_item = nullptr;
    double m_largestTimesCover;
    double m_zoom = 1.0;  // times the contained scale
    bool m_loading = true;
};

}  // namespace app
