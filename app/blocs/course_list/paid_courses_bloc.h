#pragma once

#include <string>

#include "app/blocs/course_list/paid_courses_event.h"
#include "app/blocs/course_list/paid_courses_state.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

// The flat course lists: all courses (or one category's), the user's purchased courses, one
// course for the details page and an exam's sub-categories, with the stored copies of the two
// lists. Every event gives one loading state and one result (a course handed over by model: the
// result alone), tagged with its request; handlers run concurrently.
//
// The server's whole lists are stored here: all courses only when asked without a query (a
// category's list is not the catalogue), the purchased courses when not empty, each only when it
// differs from what is stored. A stored list that does not read counts as empty and is removed.
// A stored list read after the server's answer to the same request is showing is dropped.
class PaidCoursesBloc : public platform::Bloc<PaidCoursesEvent, PaidCoursesState> {
public:
    // `network` must outlive the state machine.
    explicit PaidCoursesBloc(NetworkHelper& network);

    // The configuration's "EXPIRY_DATE_ENABLED", "0" without a stored configuration or value.
    static std::string expiryDateEnabled();

private:
    void onServerAnswer(const std::string& request);
    bool serverAnswerShowing(const std::string& request, const Emit& emit) const;

    static QCoro::Task<> loadMyCourses(PaidCoursesBloc* self, LoadMyCourses event, Emit emit);
    static QCoro::Task<> loadAllCourses(PaidCoursesBloc* self, LoadAllCourses event, Emit emit);
    static QCoro::Task<> loadSubCategories(PaidCoursesBloc* self, std::string request,
                                           nlohmann::ordered_json query, Emit emit);
    static QCoro::Task<> loadCourseById(PaidCoursesBloc* self, LoadCourseById event, Emit emit);
    static QCoro::Task<> loadMyCoursesCache(PaidCoursesBloc* self, Emit emit);
    static QCoro::Task<> loadAllCoursesCache(PaidCoursesBloc* self, Emit emit);

    NetworkHelper& m_network;
    // The request whose server answer was emitted last, while nothing else was emitted since.
    std::string m_lastServerAnswer;
};

}  // namespace app
