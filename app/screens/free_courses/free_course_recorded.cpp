/*
 * Lists a chapter's classes in a pane inside a scaffold. The constructor builds the frame,
 * subscribes to its own machine, draws the state already held and only then sends the load, so
 * later states reach a finished pane through apply. A loaded list becomes rows through rowFor; the
 * other states are left to ListStates.
 */
#include "app/screens/free_courses/free_course_recorded.h"

#include <QVBoxLayout>

#include "app/blocs/course/course_content_steps.h"
#include "app/models/course_record_data.h"
#include "app/screens/classic_course/course_recorded_pdf_card.h"
#include "app/ui/state_pane.h"
#include "app/screens/free_courses/free_course_recorded_card.h"
#include "app/ui/custom_scaffold.h"

namespace app {

FreeCourseRecorded::FreeCourseRecorded(FreeCourseTopicData topic, QString examId, QString subjectId,
                                       QWidget* parent)
    : QWidget(parent),
      m_topic(std::move(topic)),
      m_examId(std::move(examId)),
      m_subjectId(std::move(subjectId)) {
    setObjectName(u"FreeCourseRecorded"_qs);
    m_pane = new StatePane;
    CustomScaffold::Params frame;
    frame.body = m_pane;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new CustomScaffold(std::move(frame), this));
    m_bloc = CourseContentSteps::ownMachine<FreeCourseSubjectBloc>(this);
    m_subscription = m_bloc->listen([this](const FreeCourseSubjectState& state) { apply(state); });
    apply(m_bloc->state());
    m_bloc->add(LoadFreeCourseRecorded{m_examId, m_subjectId, QString::fromStdString(m_topic.topicid)});
}

// Closes the machine because this screen made it; the body runs before m_subscription and m_bloc
// are destroyed, so m_bloc is still valid here.
FreeCourseRecorded::~FreeCourseRecorded() { m_bloc->close(); }

QWidget* FreeCourseRecorded::rowFor(const FreeCourseRecordedData& item) {
    // Exactly "PDF": any other spelling is a video.
    if (item.materialType == "PDF")
        return new CourseRecordedPDFCard(CourseRecordData::fromFreeCourseRecordedData(item), false, true,
                                         std::nullopt);
    // A materialType of "pdf", or an empty one, ends here and becomes a video card.
    return new FreeCourseRecordedCard(item);
}

void FreeCourseRecorded::apply(const FreeCourseSubjectState& state) {
    using States = ListStates<FreeCourseRecordedLoaded, NoFreeCourseRecorded, FreeCourseSubjectError,
                              FreeCourseRecordedLoading, FreeCourseSubjectInitial>;
    States::show(*m_pane, state, u"No Recorded"_qs, [&](const FreeCourseRecordedLoaded& loaded) {
        // Emptied first because rows() must match the list on screen: after a list of 3 and then
        // one of 2, it holds 2 rows, not 5.
        m_rows.clear();
        for (const FreeCourseRecordedData& item : loaded.items) m_rows.push_back(rowFor(item));
        m_pane->show(scrollingColumn(m_rows));
    });
}

}  // namespace app
