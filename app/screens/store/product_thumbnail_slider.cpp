/*
 * Shows a product's pictures from one comma-joined text. The constructor chooses between a single
 * picture and a carousel, and that choice holds for the widget's life: bind() can replace the
 * single picture but not turn one form into the other. The counter is in no layout, so it is
 * placed by hand after each page change and each resize.
 */
#include "app/screens/store/product_thumbnail_slider.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/ui/carousel.h"
#include "app/ui/image_builder.h"

namespace app {
namespace product_thumbnail_slider {

ImageBuilder* sliderPicture(const QString& link, BoxFit fit, QWidget* parent) {
    ImageBuilder::Params params;
    params.photo = link;
    params.aspectRatio = 16.0 / 9.0;
    params.fit = fit;
    params.radius = 7;
    auto* image = new ImageBuilder(std::move(params), parent);
    image->setObjectName(u"productPicture"_qs);
    return image;
}

}  // namespace product_thumbnail_slider

using namespace product_thumbnail_slider;

ProductThumbnailSlider::ProductThumbnailSlider(const QString& images, QWidget* parent) : QWidget(parent) {
    setObjectName(u"ProductThumbnailSlider"_qs);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // split() keeps empty parts, so an empty text still gives one link and takes the
    // single-picture path.
    const QStringList links = images.split(u',');
    if (links.size() < 2) {
        m_single = sliderPicture(images, BoxFit::cover, this);
        layout->addWidget(m_single);
        return;
    }
    Carousel::Params params;
    params.viewportFraction = 0.8;
    // Keeps 16:9 up to a limit: a width of 400 gives 225, while 800 would give 450 and is held at
    // 250, or at 300 in landscape.
    params.height = [](int width, bool landscape) {
        const int limit = landscape ? 300 : 250;
        return std::min(limit, width * 9 / 16);
    };
    m_carousel = new Carousel(std::move(params), this);
    std::vector<QWidget*> cards;
    for (const QString& link : links) cards.push_back(sliderPicture(link, BoxFit::contain, nullptr));
    m_carousel->setCards(std::move(cards));
    layout->addWidget(m_carousel);
    m_count = static_cast<int>(links.size());
    m_currentPage = 1;
    m_counter = new QLabel(this);
    m_counter->setObjectName(u"productPictureCounter"_qs);
    m_counter->setStyleSheet(
        u"background: rgba(97,97,97,200); color: white; border-radius: 8px; padding: 2px 8px;"_qs);
    m_counter->setText(counterText());
    // The carousel counts from 0 and the counter from 1. Going from "9/10" to "10/10" widens the
    // label, so it has to be placed again to keep its margin.
    connect(m_carousel, &Carousel::currentChanged, this, [this](int index) {
        m_currentPage = index + 1;
        m_counter->setText(counterText());
        m_counter->adjustSize();
        placeCounter();
    });
}

bool ProductThumbnailSlider::bind(const QString& images) {
    // m_single is null where a carousel was built, so both refusals happen before anything has
    // changed.
    if (!m_single || images.contains(u',')) return false;
    m_single->showNewPhoto(images);
    return true;
}

QString ProductThumbnailSlider::counterText() const {
    if (!m_carousel) return {};
    return QString::number(m_currentPage) + u"/"_qs + QString::number(m_count);
}

void ProductThumbnailSlider::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeCounter();
}

void ProductThumbnailSlider::placeCounter() {
    if (!m_counter) return;
    // The size must be settled first, as the position is reckoned back from the right and bottom
    // edges by the label's own width and height.
    m_counter->adjustSize();
    m_counter->move(width() - m_counter->width() - 12, height() - m_counter->height() - 8);
    m_counter->raise();
}

}  // namespace app
