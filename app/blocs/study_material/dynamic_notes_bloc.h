#pragma once

#include <QString>
#include <optional>
#include <variant>
#include <vector>

#include "app/models/dynamic_notes_category_data_model.h"
#include "app/models/dynamic_notes_data_model.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

struct LoadDynamicNotesCategories {
    bool flag = false;
    bool operator==(const LoadDynamicNotesCategories&) const = default;
};
struct LoadDynamicNotes {
    QString start;
    QString category;
    bool operator==(const LoadDynamicNotes&) const = default;
};
using DynamicNotesEvent = std::variant<LoadDynamicNotesCategories, LoadDynamicNotes>;

// The loading and error states name the request they answer: the categories (no category) or
// one category's notes. The outer screen draws only the categories' states and each tab only its
// own category's, so a tab's failure stays in that tab.
struct DynamicNotesInitial {
    bool operator==(const DynamicNotesInitial&) const = default;
};
struct DynamicNotesLoading {
    std::optional<LoadDynamicNotes> request;
    bool operator==(const DynamicNotesLoading&) const = default;
};
struct NoDynamicNotesCategories {
    bool operator==(const NoDynamicNotesCategories&) const = default;
};
struct DynamicNotesCategoriesLoaded {
    std::vector<DynamicNotesCategoryDataModel> categories;
    bool operator==(const DynamicNotesCategoriesLoaded&) const = default;
};
struct NoDynamicNotes {
    LoadDynamicNotes request;
    bool operator==(const NoDynamicNotes&) const = default;
};
struct DynamicNotesLoaded {
    LoadDynamicNotes request;
    std::vector<DynamicNotesDataModel> notes;
    bool operator==(const DynamicNotesLoaded&) const = default;
};
struct DynamicNotesError {
    std::optional<LoadDynamicNotes> request;
    QString message;
    bool operator==(const DynamicNotesError&) const = default;
};

using DynamicNotesState =
    std::variant<DynamicNotesInitial, DynamicNotesLoading, NoDynamicNotesCategories,
                 DynamicNotesCategoriesLoaded, NoDynamicNotes, DynamicNotesLoaded, DynamicNotesError>;

// The notes request a state answers; none for the categories' states and the first state.
std::optional<LoadDynamicNotes> notesRequestOf(const DynamicNotesState& state);

// The dynamic-notes categories and each category's notes, shared by the outer screen and its tabs.
class DynamicNotesBloc : public platform::Bloc<DynamicNotesEvent, DynamicNotesState> {
public:
    // `network` must outlive the state machine.
    explicit DynamicNotesBloc(NetworkHelper& network);

private:
    static QCoro::Task<> loadCategories(NetworkHelper* network, Emit emit);
    static QCoro::Task<> loadNotes(NetworkHelper* network, LoadDynamicNotes event, Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app
