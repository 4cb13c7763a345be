/*
 * Builds a titled page with a zoomable network picture and a loading indicator in the same grid
 * cell. The picture's finished signal hides the indicator, and showsLoading reads that state back.
 */
#include "app/screens/downloads/my_image_viewer.h"

#include <QGridLayout>
#include <QUrl>
#include <QVBoxLayout>

#include "app/ui/custom_scaffold.h"
#include "app/ui/loading.h"
#include "app/ui/zoomable_image.h"

namespace app {

MyImageViewer::MyImageViewer(const QString& url, const QString& title, QWidget* parent) : QWidget(parent) {
    setObjectName(u"MyImageViewer"_qs);
    auto* body = new QWidget;
    // The indicator lies over the picture, both centred in the page.
    auto* stack = new QGridLayout(body);
    stack->setContentsMargins(0, 0, 0, 0);
    m_image = new ZoomableImage(QUrl(url), kLargestTimesCover, body);
    stack->addWidget(m_image, 0, 0);
    m_loading = new Loading(body);
    stack->addWidget(m_loading, 0, 0, Qt::AlignCenter);
    // The first visibility is read from the picture, because a finish before the connection below
    // would not be heard.
    m_loading->setVisible(m_image->isLoading());
    connect(m_image, &ZoomableImage::finished, m_loading, &QWidget::hide);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CustomScaffold({.body = body, .showAppBar = true, .title = title}, this));
}

// Asks isHidden and not isVisible: a child of a page that is not yet shown is invisible without
// being hidden.
bool MyImageViewer::showsLoading() const { return !m_loading->isHidden(); }

}  // namespace app
