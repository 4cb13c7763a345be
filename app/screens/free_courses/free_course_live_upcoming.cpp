/*
 * Shows one exam's live classes using a machine looked up through BlocProvider, not made here, so
 * states meant for another page can arrive too. The constructor subscribes, puts up the loading
 * view and then asks for the list; the answer comes back through apply, which drops what belongs
 * to another load or exam. Hide and show events work as a pair to start that same load again.
 */
#include "app/screens/free_courses/free_course_live_upcoming.h"

#include <QShowEvent>
#include <QVBoxLayout>

#include "app/ui/state_pane.h"
#include "app/screens/free_courses/free_courses_live_upcoming_card.h"
#include "platform/bloc/bloc_provider.h"

namespace app {

FreeCourseLiveUpcoming::FreeCourseLiveUpcoming(FreeCoursesExamData exam, bool isLive, QWidget* parent)
    : QWidget(parent), m_exam(std::move(exam)), m_isLive(isLive) {
    setObjectName(isLive ? u"FreeCourseLive"_qs : u"FreeCourseLiveUpcoming"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 10, 0, 0);
    m_pane = new StatePane(this);
    column->addWidget(m_pane);
    m_bloc = platform::BlocProvider::lookup<FreeCoursesBloc>(this);
    m_subscription = m_bloc->listen([this](const FreeCoursesState& state) { apply(state); });
    // Until its own load answers, the page waits: the shared machine may hold the other page's state.
    m_pane->showLoading();
    load();
}

// The choice here must match the one at the top of apply: with m_isLive the page asks for the live
// classes and accepts only FreeCoursesLoad::liveClasses, so changing one side alone would make it
// drop its own answers.
void FreeCourseLiveUpcoming::load() {
    const QString examId = QString::fromStdString(m_exam.id);
    if (m_isLive)
        m_bloc->add(LoadFreeCourseLiveClasses{u"0"_qs, examId, u"1"_qs});
    else
        m_bloc->add(LoadFreeCourseLiveUpcoming{u"0"_qs, examId});
}

void FreeCourseLiveUpcoming::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A spontaneous hide comes from the window system, such as a minimised window; it is not
    // counted, so restoring the window does not load again.
    if (!event->spontaneous()) m_hidden = true;
}

void FreeCourseLiveUpcoming::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Shown again (its tab chosen anew, or the screen above it closed): the list loads again.
    if (m_hidden && !event->spontaneous()) load();
    // The flag starts false, so the first show does not repeat the constructor's load.
    m_hidden = false;
}

void FreeCourseLiveUpcoming::apply(const FreeCoursesState& state) {
    const FreeCoursesLoad load = m_isLive ? FreeCoursesLoad::liveClasses : FreeCoursesLoad::liveUpcoming;
    if (!FreeCoursesBloc::isFor(state, load, QString::fromStdString(m_exam.id))) return;
    // Stays null unless one of the two loaded states is held; an empty list still gives a non-null
    // pointer, and so an empty column rather than the text for no classes.
    const std::vector<FreeCourseLiveUpcomingData>* classes = nullptr;
    if (const auto* upcoming = std::get_if<FreeCoursesLiveUpcomingLoaded>(&state))
        classes = &upcoming->classes;
    if (const auto* live = std::get_if<FreeCoursesLiveClassesLoaded>(&state)) classes = &live->classes;
    if (classes) {
        std::vector<QWidget*> rows;
        m_cards.clear();
        for (const FreeCourseLiveUpcomingData& live : *classes) {
            auto* card = new FreeCoursesLiveUpcomingCard(live);
            m_cards.push_back(card);
            rows.push_back(card);
        }
        m_pane->show(scrollingColumn(rows));
    } else if (std::holds_alternative<NoFreeCoursesLiveUpcoming>(state)) {
        m_pane->showNoData(u"No Live and Upcoming"_qs);
    } else if (std::holds_alternative<NoFreeCoursesLiveClasses>(state)) {
        m_pane->showNoData(u"No Live"_qs);
    } else if (const auto* error = std::get_if<FreeCoursesError>(&state)) {
        m_pane->showError(error->message, {});
    } else {
        // The initial state and both loading states.
        m_pane->showLoading();
    }
}

}  // namespace app
