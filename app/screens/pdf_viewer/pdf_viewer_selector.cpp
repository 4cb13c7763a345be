/*
 * Shows a spinner, has a local copy of the PDF fetched, then swaps in the web viewer or a failure
 * view. Each view passes through show(), which replaces the previous one. The fetch is a detached
 * coroutine that can outlast the widget, so the callbacks hold the selector by QPointer and its
 * life is checked again after the wait.
 */
#include "app/screens/pdf_viewer/pdf_viewer_selector.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "app/screens/pdf_viewer/pdf_web_view.h"
#include "app/storage/file_fetch.h"
#include "app/ui/after_first_paint.h"
#include "app/ui/load_failure_view.h"
#include "app/ui/loading.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {
namespace {

QWidget* centred(QWidget* inner) {
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->addWidget(inner, 0, Qt::AlignCenter);
    return holder;
}

// Fetches the copy and shows what follows on `selector`, unless it is gone by then.
QCoro::Task<> fetchThenShow(QPointer<PdfViewerSelector> selector, QString link,
                            std::function<void(QWidget*)> show, std::function<QWidget*()> viewer,
                            std::function<void()> retry) {
    // Kept outside the catch so that one check for a closed selector covers both outcomes.
    std::optional<QString> failure;
    try {
        co_await FileFetch::fetchLocalPdfCopy(link);
    } catch (const std::exception& error) {
        failure = LoadFailureView::sentenceOf(error);
    }
    if (!selector) co_return;
    if (failure) {
        auto* view = new LoadFailureView(*failure, std::move(retry));
        view->setObjectName(u"pdfCopyError"_qs);
        show(view);
        co_return;
    }
    show(viewer());
}

}  // namespace

PdfViewerSelector::PdfViewerSelector(QString link, QString saveFlag, ValueNotifier* loading, QString phone,
                                     QWidget* parent)
    : QWidget(parent),
      m_link(std::move(link)),
      m_saveFlag(std::move(saveFlag)),
      m_loading(loading),
      m_phone(std::move(phone)) {
    setObjectName(u"PdfViewerSelector"_qs);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    show(centred(new Loading));
    // The fetch waits for the first paint plus 250 ms, so the spinner is on screen first.
    afterFirstPaint(this, [self = QPointer<PdfViewerSelector>(this)] {
        QTimer::singleShot(kFetchDelayMs, self, [self] {
            if (self) self->fetch();
        });
    });
}

void PdfViewerSelector::fetch() {
    QPointer<PdfViewerSelector> self(this);
    auto show = [self](QWidget* view) {
        if (self) self->show(view);
    };
    // Dereferences self unchecked: call it only once the selector is known to be alive, as
    // fetchThenShow does after its wait.
    auto viewer = [self]() -> QWidget* {
        return new PdfWebView(self->m_link, self->m_loading, false, self->m_saveFlag, self->m_phone);
    };
    auto retry = [self] {
        if (!self) return;
        self->show(centred(new Loading));
        self->fetch();
    };
    platform::fireAndForget(fetchThenShow(self, m_link, show, viewer, retry), u"the PDF's local copy"_qs);
}

void PdfViewerSelector::show(QWidget* view) {
    // Deleted later, not at once, because Retry replaces the very failure view that was given the
    // running callback.
    if (m_view) m_view->deleteLater();
    m_view = view;
    m_layout->addWidget(view);
}

}  // namespace app
