/*
 * Shows HTML in a read-only text widget that grows to the height of its document, leaving the
 * scrolling to the page around it. Each change of the laid-out size sets the fixed height again.
 * Pictures come from the image cache: a hit is returned at once, while a miss returns nothing and
 * puts the picture into the document when its load ends, which lays the text out again.
 */
#include "app/screens/course_list/course_description_view.h"

#include <QAbstractTextDocumentLayout>
#include <QPixmap>
#include <QPointer>

#include "app/helpers/ui_helper.h"
#include "app/ui/network_image_cache.h"

namespace app {

CourseDescriptionView::CourseDescriptionView(const QString& html, bool opensLinks, QWidget* parent)
    : QTextBrowser(parent) {
    setObjectName(u"CourseDescriptionView"_qs);
    // With this off, a tap does not navigate the browser; it emits anchorClicked, and the handler
    // below decides.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(this, &QTextBrowser::anchorClicked, this, [this, opensLinks](const QUrl& url) {
        if (opensLinks && isOpenable(url)) UIHelper::openLinks(this, url.toString());
    });
    // Connected before setHtml, so the first layout of the text already sets the height.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this] { fitHeight(); });
    setHtml(html);
}

bool CourseDescriptionView::isOpenable(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == u"http"_qs || scheme == u"https"_qs);
}

QVariant CourseDescriptionView::loadResource(int type, const QUrl& name) {
    if (type != QTextDocument::ImageResource || !isOpenable(name)) return {};
    QPixmap cached = NetworkImageCache::instance().cached(name, {});
    if (!cached.isNull()) return cached;
    // The load may end after this widget is gone; the guarded pointer then reads null and the
    // picture is dropped.
    QPointer<CourseDescriptionView> self = this;
    NetworkImageCache::instance().load(name, {}, this, [self, name](const QPixmap& pixmap) {
        if (!self || pixmap.isNull()) return;
        self->document()->addResource(QTextDocument::ImageResource, name, pixmap);
        // Marks the whole text as changed so that the layout measures the picture just added;
        // without this its place would keep the old size.
        self->document()->markContentsDirty(0, self->document()->characterCount());
    });
    return {};
}

// The cast drops the fraction before 4 is added: a document 120.7 high gives 124. sizeHint uses
// the same sum, and the two must stay equal.
void CourseDescriptionView::fitHeight() { setFixedHeight(static_cast<int>(document()->size().height()) + 4); }

QSize CourseDescriptionView::sizeHint() const {
    return {QTextBrowser::sizeHint().width(), static_cast<int>(document()->size().height()) + 4};
}

}  // namespace app
