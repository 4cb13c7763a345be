/*
 * Shows HTML at its full height, with no scrolling of its own. Each resize wraps the text to the
 * new width and then fixes the widget's height to match. Mouse events are kept only over a link,
 * and a clicked link goes to `UIHelper::openLinks`.
 */
#include "app/screens/community/feed_description.h"

#include <QMouseEvent>
#include <QResizeEvent>

#include "app/helpers/ui_helper.h"

namespace app {

FeedDescription::FeedDescription(const QString& html, QWidget* parent) : QTextBrowser(parent) {
    setObjectName(u"feedDescription"_qs);
    // The browser must not navigate by itself; `anchorClicked` is still emitted.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setStyleSheet(u"background:transparent;"_qs);
    viewport()->setAutoFillBackground(false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    setHtml(html);
    connect(this, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& url) { UIHelper::openLinks(this, url.toString()); });
}

void FeedDescription::mousePressEvent(QMouseEvent* event) {
    if (anchorAt(event->position().toPoint()).isEmpty()) {
        // An ignored mouse event propagates to the parent widget.
        event->ignore();
        return;
    }
    QTextBrowser::mousePressEvent(event);
}

void FeedDescription::mouseReleaseEvent(QMouseEvent* event) {
    if (anchorAt(event->position().toPoint()).isEmpty()) {
        event->ignore();
        return;
    }
    QTextBrowser::mouseReleaseEvent(event);
}

// An empty variant means no content for any picture or style sheet the HTML refers to.
QVariant FeedDescription::loadResource(int, const QUrl&) { return {}; }

QSize FeedDescription::sizeHint() const {
    return {QTextBrowser::sizeHint().width(), static_cast<int>(document()->size().height()) + 4};
}

void FeedDescription::resizeEvent(QResizeEvent* event) {
    QTextBrowser::resizeEvent(event);
    // The width comes first, since the document's height depends on how it wraps.
    document()->setTextWidth(viewport()->width());
    const int height = static_cast<int>(document()->size().height()) + 4;
    // Fixing the height causes another resize; the comparison ends that loop. A document 57.6 high
    // gives 57 + 4 = 61, and the second pass finds 61 already set.
    if (height != this->height()) setFixedHeight(height);
}

}  // namespace app
