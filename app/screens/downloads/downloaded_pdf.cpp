/*
 * Draws the PDFs holder's states as the views of DownloadedList. The constructor finds the holder,
 * subscribes to it, draws the state it has now and then starts a load. What the load changes comes
 * back through the same lambda, so there is one path from state to view.
 */
#include "app/screens/downloads/downloaded_pdf.h"

#include "app/blocs/downloads/download_cubits.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {
namespace {

// The load keeps its holder alive: the root may go while it waits.
QCoro::Task<> keepAndLoadPdfs(std::shared_ptr<DownloadedPdfsCubit> holder) {
    co_await holder->loadDownloadedPdfs();
}

}  // namespace

DownloadedPdf::DownloadedPdf(QWidget* parent)
    : DownloadedList(DownloadContentType::pdf, QString::fromLatin1(kEmpty), false, std::nullopt, parent) {
    setObjectName(u"DownloadedPdf"_qs);
    auto holder =
        platform::BlocProvider::lookup<DownloadedPdfsCubit>(parent ? static_cast<QObject*>(parent) : this);
    auto show = [this](const DownloadedPdfsState& state) {
        if (std::holds_alternative<PdfsLoading>(state))
            showLoading();
        else if (const auto* error = std::get_if<PdfsError>(&state))
            showError(error->message);
        else if (const auto* loaded = std::get_if<PdfLoaded>(&state))
            showLoaded(loaded->downloads, loaded->tasks);
        else
            showNothing();
    };
    // Subscribing comes before the load starts, so no state emitted by the load is missed; the
    // direct call draws the state that is already there.
    m_subscription = holder->listen(show);
    show(holder->state());
    platform::fireAndForget(keepAndLoadPdfs(holder), u"loading the downloaded PDFs"_qs);
}

}  // namespace app
