/*
 * Keeps a pane in step with the timetable machine, on its own or inside a scaffold. Every state
 * goes through apply(), which picks the pane's view and, for a loaded one, builds a new column of
 * cards. A load is asked for at construction and again when the screen is shown after being
 * hidden.
 */
#include "app/screens/classic_course/video_timetable.h"

#include <QVBoxLayout>

#include "app/screens/classic_course/class_card_rules.h"
#include "app/screens/classic_course/class_card_style.h"
#include "app/ui/state_pane.h"
#include "app/ui/custom_scaffold.h"
#include "platform/bloc/bloc_provider.h"

namespace app {

VideoTimetable::VideoTimetable(QString title, bool showScaffold, QWidget* parent) : QWidget(parent) {
    setObjectName(u"VideoTimetable"_qs);
    m_pane = new StatePane;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (showScaffold) {
        CustomScaffold::Params frame;
        frame.body = m_pane;
        frame.title = std::move(title);
        column->addWidget(new CustomScaffold(std::move(frame), this));
    } else {
        column->addWidget(m_pane);
    }
    m_bloc = platform::BlocProvider::lookup<TimetableVideoBloc>(this);
    m_subscription = m_bloc->listen([this](const TimetableVideoState& state) { apply(state); });
    // Draws the state the machine already holds, so the pane does not have to wait for the load
    // asked for next.
    apply(m_bloc->state());
    m_bloc->add(LoadVideoTimetable{u"1"_qs});
}

void VideoTimetable::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    m_hidden = true;
}

void VideoTimetable::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // m_hidden is false until the first hide, so the first show does not repeat the constructor's
    // load.
    if (m_hidden) m_bloc->add(LoadVideoTimetable{u"1"_qs});
    m_hidden = false;
}

void VideoTimetable::apply(const TimetableVideoState& state) {
    ListStates<VideoTimetableLoaded, VideoTimetableNoData, VideoTimetableError, VideoTimetableLoading>::show(
        *m_pane, state, u"No data"_qs, [&](const VideoTimetableLoaded& loaded) {
            // The cards are taken over by the column built below; m_cards only keeps pointers to
            // them, so it is emptied before the new ones go in.
            m_cards.clear();
            for (const CourseLiveData& live : loaded.classes)
                m_cards.push_back(
                    ClassCardStyle::getLiveUpcommingCard(live, ClassCardRules::isLiveStatus(live)));
            m_pane->show(scrollingColumn(m_cards));
        });
}

}  // namespace app
