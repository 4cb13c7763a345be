/*
 * Serves two questions with one machine: which note categories exist, and which notes one category
 * holds. Both loads go from loading to a list, an empty state or an error, and share the loading
 * and error types. The optional request in those two tells the questions apart, and notesRequestOf
 * reads it back.
 */
#include "app/blocs/study_material/dynamic_notes_bloc.h"

#include "app/api/network_helper.h"
#include "platform/bloc/error_reporter.h"

namespace app {

std::optional<LoadDynamicNotes> notesRequestOf(const DynamicNotesState& state) {
    return std::visit(
        [](const auto& shown) -> std::optional<LoadDynamicNotes> {
            // Decided at compile time for each state type, so a new state with a request member is
            // covered without a change here. DynamicNotesLoading{} has the member but holds no
            // value, so it also gives nullopt.
            if constexpr (requires { shown.request; })
                return shown.request;
            else
                return std::nullopt;
        },
        state);
}

DynamicNotesBloc::DynamicNotesBloc(NetworkHelper& network) : Bloc(DynamicNotesInitial{}), m_network(network) {
    on<LoadDynamicNotesCategories>(
        [this](const LoadDynamicNotesCategories&, Emit emit) { return loadCategories(&m_network, emit); });
    on<LoadDynamicNotes>(
        [this](const LoadDynamicNotes& event, Emit emit) { return loadNotes(&m_network, event, emit); });
}

QCoro::Task<> DynamicNotesBloc::loadCategories(NetworkHelper* network, Emit emit) {
    emit(DynamicNotesLoading{});
    try {
        std::vector<DynamicNotesCategoryDataModel> categories = co_await network->getDynamicNotesCategories();
        if (categories.empty()) {
            emit(NoDynamicNotesCategories{});
            co_return;
        }
        DynamicNotesCategoriesLoaded loaded{std::move(categories)};
        emit(std::move(loaded));
    } catch (...) {
        // The nullopt marks this as the categories' failure, so no tab takes it for its own.
        emit(DynamicNotesError{std::nullopt, platform::currentExceptionText()});
    }
}

QCoro::Task<> DynamicNotesBloc::loadNotes(NetworkHelper* network, LoadDynamicNotes event, Emit emit) {
    emit(DynamicNotesLoading{event});
    try {
        nlohmann::ordered_json query{{"category", event.category.toStdString()},
                                     {"start", event.start.toStdString()}};
        std::vector<DynamicNotesDataModel> notes = co_await network->getDynamicNotes(std::move(query));
        if (notes.empty()) {
            emit(NoDynamicNotes{event});
            co_return;
        }
        DynamicNotesLoaded loaded{event, std::move(notes)};
        emit(std::move(loaded));
    } catch (...) {
        emit(DynamicNotesError{event, platform::currentExceptionText()});
    }
}

}  // namespace app
