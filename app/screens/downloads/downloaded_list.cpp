/*
 * Shows one type of download as a list, or a loading, error or empty view in its place. Each state
 * builds a fresh view and hands it to replace(), which keeps one view in the body at a time. In
 * the loaded list one callback makes a card for a row and another gives an existing card a new
 * download, both reading the same shared records. Both first open a OnePublish guard that lasts
 * until the event loop's next turn, so many cards cause one publish.
 */
#include "app/screens/downloads/downloaded_list.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "app/flavors/flavor_config.h"
#include "app/screens/downloads/download_tile.h"
#include "app/screens/downloads/orvallis_downloads_card.h"
#include "app/ui/custom_list_builder.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/loading.h"
#include "app/ui/no_data.h"

namespace app {

// Both kinds are DownloadCards, and the rest of this class uses them only as such.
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
    // Gives the body a view from the start, before any state has been reported.
    showNothing();
}

// Returns the cards of rows that exist now, not one for every download. m_list is not cleared when
// another view takes over, so it is compared with m_view to tell whether the list is the view on
// show.
std::vector<DownloadCard*> DownloadedList::cards() const {
    std::vector<DownloadCard*> shown;
    if (!m_list || m_list != m_view) return shown;
    for (int i = 0; i < m_list->itemCount(); ++i)
        if (QWidget* row = m_list->rowWidget(i))
            if (auto* card = row->findChild<DownloadCard*>(QString(), Qt::FindDirectChildrenOnly))
                shown.push_back(card);
    return shown;
}

void DownloadedList::replace(QWidget* view) {
    if (m_view) {
        m_body->removeWidget(m_view);
        // Deletion waits for the event loop, since the call may come from a handler inside the old
        // view, such as a card's button that reloads the lists. Hiding it keeps it from showing
        // beside the new view until then.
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

void DownloadedList::publishOnceThisTurn() {
    // The cards made or given a download within one turn of the event loop publish the tasks once
    // between them.
    if (m_publishOnce) return;
    // If 12 cards start in one turn, the first call opens the guard, the other 11 return above,
    // and the timer's reset publishes once. Should this widget go before the timer fires, the
    // timer is dropped with it and the member's destruction ends the guard.
    m_publishOnce.emplace();
    QTimer::singleShot(0, this, [this] { m_publishOnce.reset(); });
}

void DownloadedList::showLoaded(const DownloadHelper::ListMap& downloads,
                                const std::vector<platform::DownloadTask>& tasks) {
    if (tasks.empty()) {
        replace(new NoData(m_emptyText, NoDataScreenType::downloads));
        return;
    }
    // A task whose entry is gone (removed at this build) gets no card.
    std::vector<CombinedDownloadData> records;
    // The number of tasks is the upper limit. Cards keep the order of the tasks, and each task
    // finds its entry by its url, the key of the map.
    records.reserve(tasks.size());
    for (const platform::DownloadTask& task : tasks)
        if (const auto found = downloads.find(task.url); found != downloads.end())
            records.push_back(found->second);
    // The cards are made as they come into view, each in a holder that keeps the list's margins
    // and the gap between cards; a card that scrolls out takes a download of its shape that comes
    // in.
    const auto shared = std::make_shared<const std::vector<CombinedDownloadData>>(std::move(records));
    // The callbacks below run long after this function returns, so each holds a share of the
    // records. The vector is const and never moves, which keeps the returned references valid.
    const auto at = [shared](int position) -> const CombinedDownloadData& {
        return (*shared)[static_cast<std::size_t>(position)];
    };
    auto* list =
        new CustomListBuilder({.itemCount = static_cast<int>(shared->size()),
                               .itemBuilder = [this, at](QWidget* parent, int position) -> QWidget* {
                                   // The guard must be open before the card is made, because the
                                   // card's constructor would otherwise publish at once.
                                   publishOnceThisTurn();
                                   auto* holder = new QWidget(parent);
                                   auto* margins = new QVBoxLayout(holder);
                                   margins->setContentsMargins(15, 5, 15, 5);
                                   margins->addWidget(getDownloadsCard(m_contentType, at(position), holder));
                                   return holder;
                               }});
    list->setRowRecycler({.kind = [at](int position) { return DownloadCard::shapeOf(at(position)); },
                          .bind =
                              [this, at](QWidget* holder, int position) {
                                  // The card is a direct child of the holder built above; keep it
                                  // so, or neither this search nor cards() finds it.
                                  auto* card =
                                      holder->findChild<DownloadCard*>(QString(), Qt::FindDirectChildrenOnly);
                                  if (!card) return false;
                                  // bind() runs the card's start steps again, so it needs the
                                  // guard as much as a new card does.
                                  publishOnceThisTurn();
                                  // False when the shapes differ, and the card then still shows
                                  // its old download.
                                  return card->bind(at(position));
                              }});
    list->setObjectName(u"downloadsList"_qs);
    list->setLeadingGap(5);
    // The scaffold's colour behind the cards.
    list->setFilledBackground(true);
    // The list is also the current view from here on, which is what cards() tests.
    m_list = list;
    replace(list);
}

}  // namespace app
