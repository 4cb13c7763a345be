/*
 * Keeps one growing PDF list for each category and fetches it page by page. load updates the
 * category's entry before and after the wait, and loaded() copies that entry into a state. The
 * generation number ties an answer to the first page it belongs to.
 */
#include "app/blocs/study_material/notes2_pdfs_bloc.h"

#include "app/api/network_failure.h"
#include "app/api/network_helper.h"

namespace app {

QString categoryOf(const Notes2PdfsState& state) {
    return std::visit(
        [](const auto& shown) -> QString {
            if constexpr (requires { shown.category; })
                return shown.category;
            else
                return {};
        },
        state);
}

Notes2PdfsBloc::Notes2PdfsBloc(NetworkHelper& network) : Bloc(Notes2PdfsInitial{}), m_network(network) {
    on<LoadPdfsListByCategory>(
        [this](const LoadPdfsListByCategory& event, Emit emit) { return load(this, event, emit); });
}

// at() throws for an unknown category, so the entry must exist; load creates it before calling
// this.
Notes2PdfsByCategoryLoaded Notes2PdfsBloc::loaded(const QString& category) const {
    const Category& kept = m_categories.at(category);
    return {category, kept.list, kept.hasMore, kept.loading};
}

QCoro::Task<> Notes2PdfsBloc::load(Notes2PdfsBloc* self, LoadPdfsListByCategory event, Emit emit) {
    const bool firstPage = event.start == u"0"_qs;
    Category& category = self->m_categories[event.category];
    if (!firstPage) {
        // With 20 items held, only a start of "20" passes. A category never asked for has hasMore
        // false, so its further pages are ignored.
        if (category.loading || !category.hasMore ||
            event.start != QString::number(static_cast<qulonglong>(category.list.size())))
            co_return;  // already on its way, past the end, or not the page that follows
        category.loading = true;
        emit(self->loaded(event.category));
    } else {
        // Empties the list and raises the generation, so an answer still under way no longer
        // matches.
        category = Category{{}, false, true, category.generation + 1};
        emit(Notes2PdfsByCategoryLoading{event.category});
    }
    const unsigned generation = category.generation;
    // The entry may move while this waits: look it up again afterwards.
    std::optional<std::vector<Notes2Pdfdata>> page;
    QString failure;
    try {
        nlohmann::ordered_json query{{"start", event.start.toStdString()},
                                     {"category", event.category.toStdString()}};
        page = co_await self->m_network.getNotes2PdfsByCategory(std::move(query));
    } catch (...) {
        // Only the text is kept here, because the checks below apply to failures too.
        failure = NetworkFailure::currentSentence();
    }
    if (emit.isDone()) co_return;
    Category& now = self->m_categories[event.category];
    if (now.generation != generation) co_return;  // a first page started the category afresh
    // Done after the generation check, or an outdated answer would clear the flag of the newer
    // load.
    now.loading = false;
    if (!failure.isEmpty()) {
        if (firstPage) {
            emit(Notes2PdfsByCategoryError{event.category, failure});
            co_return;
        }
        now.hasMore = false;  // a failed further page ends the paging, the list stays
        emit(self->loaded(event.category));
        co_return;
    }
    if (!page || page->empty()) {
        now.hasMore = false;
        if (firstPage)
            emit(Notes2PdfsByCategoryNoData{event.category});
        else
            emit(self->loaded(event.category));
        co_return;
    }
    // A page of 7 ends the paging. If the last page holds exactly 20, one more fetch returns
    // nothing and ends it.
    now.hasMore = page->size() >= kPageSize;
    now.list.insert(now.list.end(), std::make_move_iterator(page->begin()),
                    std::make_move_iterator(page->end()));
    emit(self->loaded(event.category));
}

}  // namespace app
