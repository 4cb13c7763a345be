#include "app/ui/question/question_html_view.h"

#include <QAbstractTextDocumentLayout>
#include <QPointer>
#include <QTextDocument>

#include "app/helpers/ui_helper.h"
#include "app/ui/network_image_cache.h"
#include "app/ui/refused_resource.h"

namespace app {

QuestionHtmlView::QuestionHtmlView(QWidget* parent) : QTextBrowser(parent) {
    setObjectName(u"QuestionHtmlView"_qs);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(u"QTextBrowser { background: transparent; }"_qs);
    document()->setDocumentMargin(0);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.isEmpty() || !isOpenableLink(url)) return;
        UIHelper::openLinks(this, url.toString());
    });
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] { fitHeight(); });
}

bool QuestionHtmlView::isOpenableLink(const QUrl& url) {
    return url.scheme() == u"http"_qs || url.scheme() == u"https"_qs;
}

void QuestionHtmlView::setFragment(const QString& html) {
    m_html = html;
    setHtml(html);
    fitHeight();
}

int QuestionHtmlView::heightForWidth(int width) const {
    // A copy of its own would load the fragment's resources by itself, files of this machine too;
    // as the view's child it asks the view.
    QTextDocument* doc = document()->clone(const_cast<QuestionHtmlView*>(this));
    doc->setTextWidth(qMax(1, width));
    const int height = static_cast<int>(std::ceil(doc->size().height()));
    delete doc;
    return height;
}

QSize QuestionHtmlView::sizeHint() const {
    const int width = qMax(50, this->width());
    return {width, heightForWidth(width)};
}

QSize QuestionHtmlView::minimumSizeHint() const { return {20, 10}; }

void QuestionHtmlView::resizeEvent(QResizeEvent* event) {
    QTextBrowser::resizeEvent(event);
    fitHeight();
}

void QuestionHtmlView::fitHeight() {
    document()->setTextWidth(viewport()->width());
    const int height = static_cast<int>(std::ceil(document()->size().height()));
    if (height != this->height() || minimumHeight() != height) {
        setFixedHeight(qMax(1, height));
        updateGeometry();
    }
}

QVariant QuestionHtmlView::loadResource(int type, const QUrl& name) {
    // Pictures come from the web through the cache, or inline as data: addresses, which the
    // document decodes. Nothing else a fragment names is read: a file of this machine would be
    // shown, and a device such as /dev/zero read without end.
    if (name.scheme() == u"data"_qs) return {};
    if (type != QTextDocument::ImageResource || !isOpenableLink(name)) return refusedResource(type);
    const QPixmap cached = NetworkImageCache::instance().cached(name, {});
    if (!cached.isNull()) return cached;
    if (!m_requested.contains(name)) {
        m_requested.insert(name);
        QPointer<QuestionHtmlView> self(this);
        NetworkImageCache::instance().load(name, {}, this, [self, name](const QPixmap& pixmap) {
            if (!self || pixmap.isNull()) return;
            self->document()->addResource(QTextDocument::ImageResource, name, pixmap);
            self->setHtml(self->m_html);  // lays the picture out at its size
            self->fitHeight();
        });
    }
    return QVariant();
}

}  // namespace app
