/*
 * Shows a document by link: a spinner stands in until a local copy has been fetched, then the PDF
 * view or an error text takes its place. The fetch starts after the first paint and runs as a
 * coroutine, which reports back through a callback. Both ends hold a QPointer, so closing the view
 * during the fetch is harmless to the callback.
 */
#include "app/screens/omr/omr_paper_view.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "app/storage/file_fetch.h"
#include "app/ui/after_first_paint.h"
#include "app/ui/loading.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/embedder/pdf_file_view.h"

namespace app {
namespace {

// The parameters are taken by value because the coroutine outlives the call that starts it. A
// thrown std::exception becomes the error text, so the callback gets either a path or a message.
QCoro::Task<> fetchPaper(QPointer<OmrPaperView> view, QString link,
                         std::function<void(const QString& path, const QString& error)> done) {
    QString path;
    QString error;
    try {
        path = co_await FileFetch::fetchLocalPdfCopy(link);
    } catch (const std::exception& failure) {
        error = QString::fromUtf8(failure.what());
    }
    if (view) done(path, error);
}

}  // namespace

OmrPaperView::OmrPaperView(QString link, QWidget* parent) : QWidget(parent), m_link(std::move(link)) {
    setObjectName(u"OmrPaperView"_qs);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#OmrPaperView { background: #808080; }"_qs);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    auto* waiting = new QWidget(this);
    auto* centre = new QVBoxLayout(waiting);
    centre->addWidget(new Loading(waiting), 0, Qt::AlignCenter);
    showPart(waiting);
    afterFirstPaint(this, [self = QPointer<OmrPaperView>(this)] {
        if (self) self->load();
    });
}

void OmrPaperView::load() {
    QPointer<OmrPaperView> self(this);
    auto done = [self](const QString& path, const QString& error) {
        if (!self) return;
        QString failure = error;
        QWidget* pdf = failure.isEmpty() ? platform::PdfFileView::create(path, nullptr, &failure) : nullptr;
        if (pdf && failure.isEmpty()) {
            self->m_pdf = pdf;
            self->showPart(pdf);
            return;
        }
        // A view can come back together with a failure text; it has no parent yet, so it is
        // deleted here.
        delete pdf;
        if (failure.isEmpty()) failure = u"This document cannot be shown."_qs;
        self->m_failure = failure;
        auto* text = new QLabel(failure);
        text->setObjectName(u"omrPaperError"_qs);
        text->setWordWrap(true);
        text->setAlignment(Qt::AlignCenter);
        text->setStyleSheet(u"color: white; padding: 16px;"_qs);
        self->showPart(text);
    };
    platform::fireAndForget(fetchPaper(self, m_link, std::move(done)), u"the OMR paper's local copy"_qs);
}

// The layout gives the new part this widget as its parent, which is how the parentless PDF view
// and error label get an owner.
void OmrPaperView::showPart(QWidget* part) {
    if (m_part) m_part->deleteLater();
    m_part = part;
    m_layout->addWidget(part);
}

}  // namespace app
