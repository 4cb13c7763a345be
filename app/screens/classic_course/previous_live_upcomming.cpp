/*
 * Shows a paged list that grows as it is scrolled. The constructor draws the first page, then
 * onScroll() asks the course machine for more and apply() takes the answer. m_loading is the gate
 * between the two: set with a request, it blocks further ones and lets apply() act; states that
 * arrive while it is off are ignored.
 */
#include "app/screens/classic_course/previous_live_upcomming.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/screens/classic_course/class_card_rules.h"
#include "app/screens/classic_course/class_card_style.h"
#include "app/ui/state_pane.h"
#include "platform/bloc/bloc_provider.h"

namespace app {

PreviousLiveUpcomming::PreviousLiveUpcomming(Params params, QWidget* parent)
    : QWidget(parent), m_params(std::move(params)) {
    setObjectName(u"PreviousLiveUpcomming"_qs);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_area = scrollingColumn({});
    // The cast is unchecked: it relies on scrollingColumn() laying its rows out in a QVBoxLayout
    // with a stretch at the end.
    m_column = static_cast<QVBoxLayout*>(m_area->widget()->layout());
    outer->addWidget(m_area);
    append(m_params.firstPage);
    connect(m_area->verticalScrollBar(), &QScrollBar::valueChanged, this, &PreviousLiveUpcomming::onScroll);
    m_bloc = platform::BlocProvider::lookup<PurchasedCourseBloc>(this);
    m_subscription = m_bloc->listen([this](const PurchasedCourseState& state) { apply(state); });
}

void PreviousLiveUpcomming::append(const std::vector<CourseRecordData>& classes) {
    for (const CourseRecordData& item : classes) {
        m_shown.push_back(item);
        // Above the column's closing stretch.
        m_column->insertWidget(
            m_column->count() - 1,
            ClassCardStyle::getRecordedVideoCard(
                item, ClassCardRules::isOne(item.isPurchased), ClassCardRules::isOne(item.freeFlag),
                ClassCardRules::isOne(item.folderWiseCourse), m_params.course));
    }
}

void PreviousLiveUpcomming::onScroll(int value) {
    if (m_loading || m_ended || m_shown.empty()) return;
    // With a maximum of 2000, a value of 1500 still returns and 1501 asks for a page.
    if (value <= m_area->verticalScrollBar()->maximum() - kFetchBeforeEndPx) return;
    // The start is the number of cards shown: after 20 of them the next page starts at "20". It
    // and m_loading are set before add(), because apply() checks both.
    m_askedStart = QString::number(m_shown.size());
    m_loading = true;
    m_bloc->add(LoadCoursePreviousLive{m_askedStart, m_params.courseId,
                                       m_params.isFolderWiseCourse.value_or(false), true, m_params.liveData});
}

void PreviousLiveUpcomming::apply(const PurchasedCourseState& state) {
    if (!m_loading) return;
    if (const auto* page = std::get_if<PreviousLiveLoaded>(&state)) {
        // Only the answer to this list's own request counts.
        if (page->courseId != m_params.courseId || page->start != m_askedStart) return;
        // An empty page is the end of the list: m_ended stops onScroll() from asking again.
        if (page->classes.empty()) {
            m_ended = true;
            return;
        }
        m_loading = false;
        append(page->classes);
    } else if (const auto* error = std::get_if<PurchasedCourseError>(&state)) {
        // A failed page may be asked for again by scrolling on.
        if (error->load == PurchasedCourseLoad::previousLive && error->courseId == m_params.courseId)
            m_loading = false;
    }
}

}  // namespace app
