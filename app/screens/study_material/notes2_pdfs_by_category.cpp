/*
 * Shows the PDFs of one category in a list that grows as it is scrolled. Requests carry the number
 * of items already held, "0" on a refresh, and apply draws the answers that belong to this
 * category. showList keeps one list widget across loaded states and changes only its items and
 * count. The items sit in a vector shared with the row builder, so rows made later read the newest
 * ones.
 */
#include "app/screens/study_material/notes2_pdfs_by_category.h"

#include <QScrollBar>
#include <QVBoxLayout>

#include "app/screens/study_material/notes2_pdf_tile.h"
#include "app/ui/custom_list_builder.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/loading.h"
#include "app/ui/no_data.h"
#include "app/ui/load_failure_view.h"
#include "platform/bloc/bloc_provider.h"

namespace app {

Notes2PdfsByCategory::Notes2PdfsByCategory(QString category, bool showAppBar, QWidget* parent)
    : QWidget(parent), m_category(std::move(category)) {
    setObjectName(u"Notes2PdfsByCategory"_qs);
    auto* body = new QWidget;
    m_body = new QVBoxLayout(body);
    m_body->setContentsMargins(0, 0, 0, 0);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(new CustomScaffold({.body = body, .showAppBar = showAppBar, .title = m_category}, this));
    m_bloc = platform::BlocProvider::lookup<Notes2PdfsBloc>(this);
    m_subscription = m_bloc->listen([this](const Notes2PdfsState& state) { apply(state); });
    // apply passes over states of other categories, so the body needs something to show until one
    // of its own arrives.
    showContent(new Loading);
    refresh();
}

void Notes2PdfsByCategory::refresh() { m_bloc->add(LoadPdfsListByCategory{u"0"_qs, m_category}); }

void Notes2PdfsByCategory::apply(const Notes2PdfsState& state) {
    if (categoryOf(state) != m_category) return;  // another category's page
    if (const auto* loaded = std::get_if<Notes2PdfsByCategoryLoaded>(&state)) {
        showList(*loaded);
        return;
    }
    // The list is replaced in the states below, so the flags are cleared; otherwise
    // showsProgressRow would report a row that is gone.
    m_hasMore = m_loadingMore = false;
    if (const auto* error = std::get_if<Notes2PdfsByCategoryError>(&state))
        showContent(LoadFailureView::forMessage(error->message, [this] { refresh(); }));
    else if (const auto* none = std::get_if<Notes2PdfsByCategoryNoData>(&state))
        showContent(new NoData(none->text));
    else
        showContent(new Loading);
}

void Notes2PdfsByCategory::showList(const Notes2PdfsByCategoryLoaded& loaded) {
    m_hasMore = loaded.hasMore;
    m_loadingMore = loaded.isLoadingMore;
    if (!m_list) {
        *m_items = loaded.list;
        // The builder holds its own share of the vector, which therefore lives as long as the
        // builder does.
        const auto items = m_items;
        m_list = new CustomListBuilder(
            {.itemCount = 0, .itemBuilder = [items](QWidget* parent, int at) -> QWidget* {
                 // The position just past the last item is the progress row: with 20 items and
                 // more to come the count is 21, and position 20 lands here.
                 if (static_cast<std::size_t>(at) >= items->size()) {
                     auto* progress = new Loading(parent);
                     progress->setObjectName(u"notes2ProgressRow"_qs);
                     progress->setFixedHeight(60);
                     return progress;
                 }
                 return new Notes2PdfTile((*items)[static_cast<std::size_t>(at)], at, parent);
             }});
        connect(m_list->scrollBar(), &QScrollBar::valueChanged, this, [this] { onScrolled(); });
        showContent(m_list);
    } else {
        // The progress row goes before the new page takes its place, so it is made afresh.
        m_list->setItemCount(static_cast<int>(m_items->size()));
        *m_items = loaded.list;
    }
    // Going from 20 items to 40 with more to come, the count moves from 21 to 20 and then to 41.
    // The loaded list replaces the vector whole, so it has to contain the earlier pages too.
    m_list->setItemCount(static_cast<int>(m_items->size()) + (m_hasMore ? 1 : 0));
}

void Notes2PdfsByCategory::onScrolled() {
    if (!m_list || !m_hasMore || m_loadingMore) return;
    const QScrollBar* bar = m_list->scrollBar();
    // With a maximum of 1000, a value of 800 leaves 200 and asks for more, while 799 leaves 201
    // and does not.
    if (bar->maximum() - bar->value() > kLoadMoreDistance) return;
    m_bloc->add(
        LoadPdfsListByCategory{QString::number(static_cast<qulonglong>(m_items->size())), m_category});
}

void Notes2PdfsByCategory::showContent(QWidget* content) {
    if (m_content) m_content->deleteLater();
    // Forgets the list once other content replaces it, since it is about to be deleted; the next
    // loaded state then builds a new one. When showList puts in a new list, m_content is still the
    // old content, so the new m_list is kept.
    if (m_content == m_list && content != m_list) m_list = nullptr;
    m_content = content;
    m_body->addWidget(content);
}

}  // namespace app
