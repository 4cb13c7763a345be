/*
 * Shows the catalogue by sending events to a shared PaidCoursesBloc and drawing the states that
 * come back. Each showing sends the cache event before the server event, and apply() turns a
 * matching state into a list, a no-data text, an error or the loader.
 */
#include "app/screens/course_list/all_courses.h"

#include <QShowEvent>
#include <QVBoxLayout>

#include "app/screens/course_list/course_list_body.h"
#include "app/screens/course_list/course_lists.h"
#include "app/storage/local_repo_keys.h"
#include "platform/bloc/bloc_provider.h"

namespace app {

AllCourses::AllCourses(QWidget* parent) : QWidget(parent), m_request(requestKey(LoadAllCourses{})) {
    setObjectName(u"AllCourses"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_body = new CourseListBody(u"No Courses"_qs);
    column->addWidget(m_body);
    m_bloc = platform::BlocProvider::lookup<PaidCoursesBloc>(this);
    // Listening starts once the body exists, because apply() draws into it.
    m_subscription = m_bloc->listen([this](const PaidCoursesState& state) { apply(state); });
}

AllCourses::~AllCourses() = default;

void AllCourses::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A spontaneous show comes from the window system, such as a restored window, and must not
    // load again.
    if (event->spontaneous()) return;
    m_bloc->add(LoadAllCoursesCache{});
    m_bloc->add(LoadAllCourses{});
}

void AllCourses::apply(const PaidCoursesState& state) {
    // The bloc also serves other lists; a state belonging to another request must not replace this
    // page's content.
    if (requestOf(state) != m_request) return;
    if (const auto* loaded = std::get_if<AllCoursesLoaded>(&state)) {
        if (loaded->courses.empty()) {
            // Nothing stored yet: the server is asked once more and the loader stays.
            m_bloc->add(LoadAllCourses{});
            m_body->showLoading();
            return;
        }
        m_shown = loaded->courses;
        // The topics come from the full list and are kept under this page's own key, apart from
        // those of the categorized pages.
        CourseLists::syncTopics(CourseLists::topics(m_shown), LocalRepoKeys::allCoursesSlugsList);
        m_body->showContent(CourseLists::cardList(m_shown));
    } else if (std::holds_alternative<NoCourses>(state)) {
        m_body->showNoData();
    } else if (const auto* error = std::get_if<CourseError>(&state)) {
        m_body->showError(error->message);
    } else {
        m_body->showLoading();
    }
}

}  // namespace app
