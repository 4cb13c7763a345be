#pragma once

#include "app/blocs/catalogue/folder_level_courses_event.h"
#include "app/blocs/catalogue/folder_level_courses_state.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

// Loads the levels of the catalogue's folder tree: a folder's children (plain, free or filtered
// by exam), the level above a folder, and one course by id. Every event gives one loading state
// and one result, both tagged with the event's request; handlers run concurrently.
class FolderLevelCoursesBloc : public platform::Bloc<FolderLevelCoursesEvent, FolderLevelCoursesState> {
public:
    // `network` must outlive the state machine.
    explicit FolderLevelCoursesBloc(NetworkHelper& network);

private:
    using List = std::vector<AllCourseData>;
    using ListOperation = QCoro::Task<List> (NetworkHelper::*)(nlohmann::ordered_json);
    template <typename Event, typename NoData = FolderLevelCoursesNoData>
    void onList(ListOperation operation);
    template <typename Event, typename NoData>
    static QCoro::Task<> loadList(NetworkHelper* network, ListOperation operation, Event event, Emit emit);
    static QCoro::Task<> loadCourseById(NetworkHelper* network, LoadFolderCourseById event, Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app
