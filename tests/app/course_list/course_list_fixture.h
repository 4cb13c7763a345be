#pragma once

#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/blocs/catalogue/free_paid_course_bloc.h"
#include "app/blocs/course_list/instructors_bloc.h"
#include "app/blocs/course_list/linked_courses_bloc.h"
#include "app/blocs/course_list/paid_courses_bloc.h"
#include "app/blocs/dashboard/dashboard_bloc.h"
#include "tests/app/catalogue/catalogue_fixture.h"
#include "tests/app/support/held_workers.h"

namespace course_list_test {

using Json = nlohmann::ordered_json;

using testing_support::HeldWorkers;

// A list reply's "data" of `count` courses, long enough to be read on a worker.
inline Json thousandCourses(int count = 1000) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i)
        list.push_back(Json{{"id", std::to_string(i)},
                            {"course_name", "Course " + std::to_string(i)},
                            {"exam_category", i % 2 ? "SSC" : "Banking"},
                            {"description", std::string(200, 'd')}});
    return list;
}

// The catalogue's signed-in app with the course lists' data set and state machines at the root.
// The data set lists four courses: 51 (category "SSC", not bought, 499 of 999), 52 ("Banking,SSC",
// bought), 53 ("ssc", given away) and 54 ("SSC CGL", not bought as the text "0"); the exam "SSC"
// has the sub-categories "SSC CGL" and "SSC CHSL"; course 54 is known by id.
class CourseListTest : public catalogue_test::CatalogueTest {
protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        providers.provide<app::PaidCoursesBloc>(
            [this] { return std::make_shared<app::PaidCoursesBloc>(network); });
        providers.provide<app::LinkedCoursesBloc>(
            [this] { return std::make_shared<app::LinkedCoursesBloc>(network); });
        providers.provide<app::InstructorsBloc>(
            [this] { return std::make_shared<app::InstructorsBloc>(network); });
        providers.provide<app::FreePaidCourseBloc>(
            [this] { return std::make_shared<app::FreePaidCourseBloc>(network); });
        providers.provide<app::DashboardBloc>(
            [this] { return std::make_shared<app::DashboardBloc>(network); });
    }

    std::shared_ptr<app::PaidCoursesBloc> paidBloc() { return providers.get<app::PaidCoursesBloc>(); }

    // Every state `bloc` emits from now on.
    template <typename Bloc>
    struct Recorder {
        std::vector<typename Bloc::StateType> states;
        platform::Subscription subscription;
    };
    template <typename Bloc>
    std::unique_ptr<Recorder<Bloc>> record(Bloc& bloc) {
        auto recorder = std::make_unique<Recorder<Bloc>>();
        auto* sink = &recorder->states;
        recorder->subscription =
            bloc.listen([sink](const typename Bloc::StateType& state) { sink->push_back(state); });
        return recorder;
    }

    static app::AllCourseData course(Json fields) { return app::AllCourseData::fromJson(fields); }
};

}  // namespace course_list_test
