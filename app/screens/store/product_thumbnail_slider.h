#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace app {

class Carousel;
class ImageBuilder;

// A product's pictures: one picture for a single link; for two or more links (joined by ","), the
// kit's carousel of them, playing by itself, with a counter "n/count" over its corner.
class ProductThumbnailSlider : public QWidget {
    Q_OBJECT

public:
    explicit ProductThumbnailSlider(const QString& images, QWidget* parent = nullptr);

    // The counter's number, starting at 1; 0 without a carousel.
    int currentPage() const { return m_currentPage; }
    QString counterText() const;
    Carousel* carousel() const { return m_carousel; }
    // Shows another product's one picture in place of this one's; refused (false, unchanged)
    // where either has several.
    bool bind(const QString& images);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeCounter();

    Carousel* m_carousel = nullptr;
    ImageBuilder* m_single = nullptr;  // the one picture, without a carousel
    QLabel* m_counter = nullptr;
    int m_count = 0;
    int m_currentPage = 0;
};

}  // namespace app
