/*
 * Lists the user's bought courses by sending two load events to a shared bloc and drawing the
 * states that come back. load() runs at construction and again when the route reappears, and
 * apply() turns each state into a list, an empty notice, an error or a loading view in the body. A
 * loaded list also updates the notification topics for its courses.
 */
#include "app/screens/course_list/my_courses.h"

#include <QVBoxLayout>

#include "app/blocs/course_list/course_list_steps.h"
#include "app/firebase/notification_helper.h"
#include "app/screens/course_list/all_course_card.h"
#include "app/screens/course_list/course_list_body.h"
#include "app/screens/course_list/course_lists.h"
#include "app/screens/course_list/my_course_card.h"
#include "app/storage/local_repo_keys.h"
#include "app/ui/custom_list_builder.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/ui/responsive.h"

namespace app {

MyCourses::MyCourses(bool showAppBar, const QString& title, QWidget* parent)
    : QWidget(parent), m_request(requestKey(LoadMyCourses{})), m_showAppBar(showAppBar), m_title(title) {
    setObjectName(u"MyCourses"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_body = new CourseListBody(u"You haven't purchased any courses"_qs);
    column->addWidget(showAppBar ? CourseLists::page(title, m_body) : m_body);
    m_bloc = platform::BlocProvider::lookup<PaidCoursesBloc>(this);
    // Subscribed before load(), so no state caused by the first events is missed.
    m_subscription = m_bloc->listen([this](const PaidCoursesState& state) { apply(state); });
    load();
}

MyCourses::~MyCourses() = default;

// A course opened from a card may have switched the base to its own institute, so coming back
// restores it and asks again.
void MyCourses::routeShownAgain() { load(); }

void MyCourses::load() {
    // Has to come before the events, which are answered from the base in force.
    CourseListSteps::restoreBaseUrl();
    m_bloc->add(LoadMyCoursesCache{});
    m_bloc->add(LoadMyCourses{MyCourseType::all});
}

void MyCourses::apply(const PaidCoursesState& state) {
    // The bloc is shared, so states that answer another request are dropped here.
    if (requestOf(state) != m_request) return;
    if (const auto* loaded = std::get_if<MyCoursesLoaded>(&state)) {
        // An empty list is not taken as the final answer: it asks again and shows loading. The
        // empty notice appears on NoCourses alone.
        if (loaded->courses.empty()) {
            m_bloc->add(LoadMyCourses{MyCourseType::all});
            m_body->showLoading();
            return;
        }
        m_shown = loaded->courses;
        QStringList topics;
        for (const MyCourseData& course : m_shown) {
            const QString slug = AllCourseCard::text(course.courseSlug);
            if (slug.trimmed().isEmpty()) continue;
            if (auto topic = NotificationHelper::composeTopicfromSlug(slug)) topics << *topic;
        }
        CourseLists::syncTopics(topics, LocalRepoKeys::myCoursesSlugsList);
        CustomListBuilder::Params params;
        params.itemCount = static_cast<int>(m_shown.size());
        params.maxCardWidth = platform::Responsive::kMaxCardWidth;
        const QString expiry = QString::fromStdString(loaded->expiryDateEnabled);
        // The builder holds its own copy of the list, so its positions stay valid when a later
        // state replaces m_shown.
        params.itemBuilder = [courses = m_shown, expiry](QWidget* parent, int position) -> QWidget* {
            return new MyCourseCard(courses[static_cast<std::size_t>(position)], std::nullopt, expiry,
                                    parent);
        };
        m_body->showContent(new CustomListBuilder(std::move(params)));
    } else if (std::holds_alternative<NoCourses>(state)) {
        m_body->showNoData();
    } else if (const auto* error = std::get_if<CourseError>(&state)) {
        m_body->showError(error->message);
    } else {
        m_body->showLoading();
    }
}

}  // namespace app
