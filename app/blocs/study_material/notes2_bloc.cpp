/*
 * Loads the note categories, with no parameters, and emits loading, then the list, no data or an
 * error sentence.
 */
#include "app/blocs/study_material/notes2_bloc.h"

#include "app/api/network_failure.h"
#include "app/api/network_helper.h"

namespace app {

Notes2Bloc::Notes2Bloc(NetworkHelper& network) : Bloc(Notes2Initial{}), m_network(network) {
    on<LoadNotes2CategoriesList>(
        [this](const LoadNotes2CategoriesList&, Emit emit) { return load(&m_network, emit); });
}

QCoro::Task<> Notes2Bloc::load(NetworkHelper* network, Emit emit) {
    emit(Notes2CategoriesLoading{});
    try {
        std::optional<std::vector<Notes2CategoryData>> categories =
            co_await network->getNotes2CategoriesList();
        // A missing list and an empty one both count as no data. The optional is tested first
        // because reading through an empty one is undefined.
        if (!categories || categories->empty()) {
            emit(Notes2CategoriesNoData{});
            co_return;
        }
        Notes2CategoriesLoaded loaded{std::move(*categories)};
        emit(std::move(loaded));
    } catch (...) {
        emit(Notes2CategoriesError{NetworkFailure::currentSentence()});
    }
}

}  // namespace app
