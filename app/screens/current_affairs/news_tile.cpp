/*
 * Shows one digest as a tappable tile and chooses the viewer by how its link ends. The tap handler
 * set in the constructor calls open(), which asks opensAsPdf() and navigates either to the PDF
 * viewer or to the web view.
 */
#include "app/screens/current_affairs/news_tile.h"

#include <QHBoxLayout>
#include <QLabel>

#include "app/helpers/asset_helper.h"
#include "app/models/download_object.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/pdf_viewer_routes.h"
#include "app/screens/routes/web_routes.h"

namespace app {

NewsTile::NewsTile(CaDailyMonthlyData digest, QWidget* parent)
    : CardFrame(parent), m_digest(std::move(digest)) {
    setObjectName(u"NewsTile"_qs);
    setOnTap([this] { open(); });
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(12);
    row->addWidget(CardFrame::asset(AssetHelper::dailyQuizContent(), {70, 70}, this));
    // Read from m_digest because the parameter has been moved from.
    QLabel* title = CardFrame::title(QString::fromStdString(m_digest.title), 15, true, 2, this);
    title->setObjectName(u"newsTitle"_qs);
    row->addWidget(title, 1);
}

// "a.pdf" passes, while "a.PDF" and "a.pdf?x=1" do not and open as web pages.
bool NewsTile::opensAsPdf(const CaDailyMonthlyData& digest) {
    return QString::fromStdString(digest.pdfLink).endsWith(u".pdf"_qs, Qt::CaseSensitive);
}

void NewsTile::open() {
    const QString link = QString::fromStdString(m_digest.pdfLink);
    if (!opensAsPdf(m_digest)) {
        navigate(this, MyWebViewRoute{.url = link, .showAppBar = true});
        return;
    }
    const QString title = QString::fromStdString(m_digest.title);
    const QString id = QString::fromStdString(m_digest.id);
    // Filled by position: the first field stays empty, then come the digest's id and title, so the
    // order must follow the struct's fields.
    const CourseWiseDownloadData group{std::string(), m_digest.id, m_digest.title};
    navigate(this, MyPDFViewerRoute{.group = group, .title = title, .id = id, .url = link});
}

}  // namespace app
