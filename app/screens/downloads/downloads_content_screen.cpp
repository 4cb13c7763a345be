#include "app/screens/downloads/downloads_content_screen.h"

#include <QVBoxLayout>

#include "app/screens/downloads/downloaded_pdf.h"
#include "app/screens/downloads/downloaded_videos.h"
#include "app/storage/local_repo.h"
#include "app/ui/tab_layout.h"

namespace app {

DownloadsContentScreen::DownloadsContentScreen(int tabIndex, const QString& title, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"DownloadsContentScreen"_qs);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    const std::optional<std::string> stored = LocalRepo::isPDFInDownload();
    // The configuration stores "null" when it has no such value: that is the absent case.
    const bool absent = !stored || *stored == "null";
    if (stored == std::optional<std::string>("0")) {
        layout->addWidget(new DownloadedVideos(true, title, this));
        return;
    }
    // The videos list and the PDFs list look their holders up from here.
    auto* videos = new DownloadedVideos(false, std::nullopt, this);
    auto* pdfs = new DownloadedPdf(this);
    layout->addWidget(new TabLayout({.tabs = {{u"Videos"_qs, videos}, {u"PDFs"_qs, pdfs}},
                                     .initialIndex = tabIndex,
                                     .title = absent ? u"Downloads"_qs : title,
                                     .showHeader = true},
                                    this));
}

}  // namespace app
