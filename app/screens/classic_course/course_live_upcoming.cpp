/*
 * Shows one course's live classes by following a state machine found through BlocProvider. The
 * constructor subscribes, draws the current state and then asks for a load; later states arrive in
 * apply(), which swaps the content of the pane. As the machine can report on other courses and
 * loads, states are matched by course id before they are drawn.
 */
#include "app/screens/classic_course/course_live_upcoming.h"

#include <QVBoxLayout>

#include "app/screens/classic_course/live_upcoming.h"
#include "app/screens/classic_course/previous_live_upcomming.h"
#include "app/ui/state_pane.h"
#include "app/ui/tab_layout.h"
#include "platform/bloc/bloc_provider.h"

namespace app {

CourseLiveUpcoming::CourseLiveUpcoming(Params params, QWidget* parent)
    : QWidget(parent), m_params(std::move(params)) {
    setObjectName(u"CourseLiveUpcoming"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_pane = new StatePane(this);
    column->addWidget(m_pane);
    m_bloc = platform::BlocProvider::lookup<PurchasedCourseBloc>(this);
    m_subscription = m_bloc->listen([this](const PurchasedCourseState& state) { apply(state); });
    // This is the starting picture. It stays until a state for this course replaces it, as apply()
    // ignores the others.
    m_pane->showOffline();
    apply(m_bloc->state());
    load();
}

void CourseLiveUpcoming::load() {
    // Also run by Retry, so it sends the same request again, including any live data given at
    // construction.
    m_bloc->add(LoadCourseLiveUpcoming{u"-1"_qs, m_params.courseId,
                                       m_params.isFolderWiseCourse.value_or(false), m_params.liveData});
}

void CourseLiveUpcoming::apply(const PurchasedCourseState& state) {
    if (const auto* loading = std::get_if<LiveUpcomingLoading>(&state)) {
        if (loading->courseId == m_params.courseId) m_pane->showLoading();
    } else if (const auto* none = std::get_if<NoLiveUpcoming>(&state)) {
        if (none->courseId == m_params.courseId) m_pane->showNoData(u"No Live/Upcoming"_qs);
    } else if (const auto* error = std::get_if<PurchasedCourseError>(&state)) {
        // Errors share one type across loads, so the kind of load must match as well as the
        // course; otherwise another tab's failure would show here.
        if (error->load == PurchasedCourseLoad::liveUpcoming && error->courseId == m_params.courseId)
            m_pane->showError(error->message, [this] { load(); });
    } else if (const auto* loaded = std::get_if<LiveUpcomingLoaded>(&state)) {
        if (loaded->courseId != m_params.courseId) return;
        // Without previous sessions a second tab would be empty, so the list is shown alone.
        if (loaded->previous.empty()) {
            m_pane->show(new LiveUpcoming(loaded->liveData, loaded->previous));
            return;
        }
        TabLayout::Params tabs;
        tabs.tabs.emplace_back(u"Live & Upcoming"_qs, new LiveUpcoming(loaded->liveData, std::nullopt));
        tabs.tabs.emplace_back(
            u"Previous Live Sessions"_qs,
            new PreviousLiveUpcomming({m_params.courseId, m_params.isFolderWiseCourse, loaded->liveData,
                                       loaded->previous, m_params.course}));
        // Opens on the tab that has something: no live and no upcoming class gives 1, the previous
        // sessions; a single upcoming class gives 0.
        tabs.initialIndex = loaded->liveData.live.empty() && loaded->liveData.upcoming.empty() ? 1 : 0;
        auto* layout = new TabLayout(std::move(tabs));
        layout->setObjectName(u"liveTabs"_qs);
        m_pane->show(layout);
    }
}

}  // namespace app
