#pragma once

#include <QString>
#include <variant>
#include <vector>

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

// Every state but the first names the request it answers: the tabs and pages that share the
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
struct StudyMaterialsError {
    LoadStudyMaterialByType request;
    QString message;
    bool operator==(const StudyMaterialsError&) const = default;
};

using StudyMaterialsState =
    std::variant<StudyMaterialsInitial, StudyMaterialByTypeLoading, NoStudyMaterialByType,
                 StudyMaterialByTypeLoaded, StudyMaterialsError>;

// The request a state answers; none for the first state.
std::optional<LoadStudyMaterialByType> requestOf(const StudyMaterialsState& state);

// The study-material lists by material type, for every tab and page that shows one.
class StudyMaterialsBloc : public platform::Bloc<LoadStudyMaterialByType, StudyMaterialsState> {
public:
    // `network` must outlive the state machine.
    explicit StudyMaterialsBloc(NetworkHelper& network);

private:
    static QCoro::Task<> load(NetworkHelper* network, LoadStudyMaterialByType event, Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app
