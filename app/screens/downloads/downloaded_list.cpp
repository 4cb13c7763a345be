#include "app/screens/downloads/downloaded_list.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/flavors/flavor_config.h"
#include "app/screens/downloads/download_tile.h"
#include "app/screens/downloads/orvallis_downloads_card.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/loading.h"
#include "app/ui/no_data.h"

namespace app {

DownloadCard* DownloadedList::getDownloadsCard(DownloadContentType contentType,
                                               const CombinedDownloadData& record, QWidget* parent) {
    if (FlavorConfig::instance().flavor == Flavors::orvallis)
        return new OrvallisDownloadsCard(record, contentType, parent);
    return new DownloadTile(record, contentType, parent);
}

DownloadedList::DownloadedList(DownloadContentType contentType, QString emptyText, bool standAlone,
                               const std::optional<QString>& heading, QWidget* parent)
    : QWidget(parent), m_contentType(contentType), m_emptyText(std::move(emptyText)) {
    auto* body = new QWidget;
    m_body = new QVBoxLayout(body);
    m_body->setContentsMargins(0, 0, 0, 0);
    if (heading && !heading->isEmpty()) {
        auto* title = new QLabel(*heading, body);
        title->setObjectName(u"downloadsHeading"_qs);
        title->setStyleSheet(u"font-size: 18px; font-weight: bold; padding: 12px 15px 4px 15px;"_qs);
        m_body->addWidget(title);
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new CustomScaffold({.body = body, .showAppBar = standAlone}, this));
    showNothing();
}

std::vector<DownloadCard*> DownloadedList::cards() const {
    if (!m_view) return {};
    const QList<DownloadCard*> found = m_view->findChildren<DownloadCard*>();
    return {found.begin(), found.end()};
}

void DownloadedList::replace(QWidget* view) {
    if (m_view) {
        m_body->removeWidget(m_view);
        m_view->deleteLater();
        m_view->hide();
    }
    m_view = view;
    m_body->addWidget(view, 1);
}

void DownloadedList::showNothing() { replace(new QWidget); }

void DownloadedList::showLoading() {
    auto* holder = new QWidget;
    auto* centre = new QVBoxLayout(holder);
    centre->addWidget(new Loading(holder), 0, Qt::AlignCenter);
    replace(holder);
}

void DownloadedList::showError(const std::string& message) {
    auto* text = new QLabel(QString::fromStdString(message));
    text->setObjectName(u"downloadsError"_qs);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    replace(text);
}

void DownloadedList::showLoaded(const DownloadHelper::ListMap& downloads,
                                const std::vector<platform::DownloadTask>& tasks) {
    if (tasks.empty()) {
        replace(new NoData(m_emptyText, NoDataScreenType::downloads));
        return;
    }
    auto* scroll = new QScrollArea;
    scroll->setObjectName(u"downloadsList"_qs);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* column = new QWidget;
    auto* rows = new QVBoxLayout(column);
    rows->setContentsMargins(15, 10, 15, 10);
    rows->setSpacing(10);
    // The cards publish the downloader's tasks once between them.
    const DownloadCard::OnePublish publishOnce;
    for (const platform::DownloadTask& task : tasks) {
        // A task whose entry is gone (removed at this build) gets no card.
        const auto found = downloads.find(task.url);
        if (found == downloads.end()) continue;
        rows->addWidget(getDownloadsCard(m_contentType, found->second, column));
    }
    rows->addStretch();
    scroll->setWidget(column);
    replace(scroll);
}

}  // namespace app
