#pragma once

#include "app/blocs/dashboard/dashboard_event.h"
#include "app/blocs/dashboard/dashboard_state.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

// Everything the dashboard shows besides the tiles. Its handlers overlap (most wait on the
// network), so states arrive as the requests finish; most failures are only logged and leave
// their part of the dashboard empty.
class DashboardBloc : public platform::Bloc<DashboardEvent, DashboardState> {
public:
    // `network` must outlive the state machine.
    explicit DashboardBloc(NetworkHelper& network);

private:
    QCoro::Task<> onLoadConfiguration(LoadConfiguration event, Emit emit);
    QCoro::Task<> onLoadSlider(LoadSliderData event, Emit emit);
    QCoro::Task<> onLoadCourseCategories(Emit emit);
    QCoro::Task<> onLoadFolderCourseCategories(Emit emit);
    QCoro::Task<> onLoadQuizUniqueExamNames(Emit emit);
    QCoro::Task<> onLoadRecentCourses(Emit emit);
    QCoro::Task<> onLoadTestimonials(Emit emit);
    QCoro::Task<> onLoadSocialMediaData(LoadSocialMediaData event, Emit emit);
    QCoro::Task<> onSubscribeMyCourses();
    QCoro::Task<> onCheckAppCategory(Emit emit);
    QCoro::Task<> loadSavedQuestions();

    NetworkHelper& m_network;
};

}  // namespace app
