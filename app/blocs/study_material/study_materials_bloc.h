#pragma once

#include <QString>
#include <variant>
#include <vector>

#include "app/models/store_data.h"
#include "app/models/study_material_data.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

// One list of study material: `type` is the material type ("1" e-books, "2" notes, "4" external
// books, "5" time tables, "11" syllabus), `start` the paging offset.
struct LoadStudyMaterialByType {
    QString start;
    QString type;
    bool operator==(const LoadStudyMaterialByType&) const = default;
};

// The store's product list.
struct LoadStore {
    bool operator==(const LoadStore&) const = default;
};

using StudyMaterialsEvent = std::variant<LoadStudyMaterialByType, LoadStore>;

// Every state but the first and the store's names the request it answers: the tabs and pages that share the
// machine are open at once, and each draws only its own list.
struct StudyMaterialsInitial {
    bool operator==(const StudyMaterialsInitial&) const = default;
};
struct StudyMaterialByTypeLoading {
    LoadStudyMaterialByType request;
    bool operator==(const StudyMaterialByTypeLoading&) const = default;
};
struct NoStudyMaterialByType {
    LoadStudyMaterialByType request;
    bool operator==(const NoStudyMaterialByType&) const = default;
};
struct StudyMaterialByTypeLoaded {
    LoadStudyMaterialByType request;
    std::vector<StudyMaterialData> list;
    bool operator==(const StudyMaterialByTypeLoaded&) const = default;
};
// A failed load; a failed store load names no study-material request.
struct StudyMaterialsError {
    std::optional<LoadStudyMaterialByType> request;
    QString message;
    bool operator==(const StudyMaterialsError&) const = default;
};

// The store's states.
struct StoreLoading {
    bool operator==(const StoreLoading&) const = default;
};
struct StoreLoaded {
    std::vector<StoreData> products;  // never empty
    bool operator==(const StoreLoaded&) const = default;
};
struct NoStore {
    bool operator==(const NoStore&) const = default;
};

using StudyMaterialsState =
    std::variant<StudyMaterialsInitial, StudyMaterialByTypeLoading, NoStudyMaterialByType,
                 StudyMaterialByTypeLoaded, StudyMaterialsError, StoreLoading, StoreLoaded, NoStore>;

// The study-material request a state answers; none for the first state and the store's.
std::optional<LoadStudyMaterialByType> requestOf(const StudyMaterialsState& state);

// The study-material lists by material type, for every tab and page that shows one, and the
// store's product list.
class StudyMaterialsBloc : public platform::Bloc<StudyMaterialsEvent, StudyMaterialsState> {
public:
    // `network` must outlive the state machine.
    explicit StudyMaterialsBloc(NetworkHelper& network);

private:
    static QCoro::Task<> load(NetworkHelper* network, LoadStudyMaterialByType event, Emit emit);
    static QCoro::Task<> loadStore(NetworkHelper* network, Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app
