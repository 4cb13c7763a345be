/*
 * Turns the chapters of a subject into tappable cards and passes the ids on: the exam id comes
 * from the caller, the subject id from the stored subject, and both go with the topic to
 * FreeCourseRecorded. That screen makes a machine of its own, so loading a chapter's classes
 * leaves this list as it is. The constructor itself calls apply, so the pane has to exist before
 * that point.
 */
#include "app/screens/free_courses/free_course_topic.h"

#include <QVBoxLayout>

#include "app/blocs/course/course_content_steps.h"
#include "app/helpers/page_route.h"
#include "app/screens/classic_course/course_walk_cards.h"
#include "app/ui/state_pane.h"
#include "app/screens/free_courses/free_course_recorded.h"
#include "app/ui/custom_scaffold.h"

namespace app {

FreeCourseTopic::FreeCourseTopic(FreeCourseSubjectData subject, QString examId, QWidget* parent)
    : QWidget(parent), m_subject(std::move(subject)), m_examId(std::move(examId)) {
    setObjectName(u"FreeCourseTopic"_qs);
    m_pane = new StatePane;
    CustomScaffold::Params frame;
    frame.body = m_pane;
    frame.title = u"Select Chapter"_qs;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new CustomScaffold(std::move(frame), this));
    m_bloc = CourseContentSteps::ownMachine<FreeCourseSubjectBloc>(this);
    m_subscription = m_bloc->listen([this](const FreeCourseSubjectState& state) { apply(state); });
    apply(m_bloc->state());
    m_bloc->add(LoadFreeCourseTopics{m_examId, QString::fromStdString(m_subject.subjectid)});
}

FreeCourseTopic::~FreeCourseTopic() { m_bloc->close(); }

void FreeCourseTopic::apply(const FreeCourseSubjectState& state) {
    using States = ListStates<FreeCourseTopicsLoaded, NoFreeCourseTopics, FreeCourseSubjectError,
                              FreeCourseTopicsLoading, FreeCourseSubjectInitial>;
    States::show(*m_pane, state, u"No Topics"_qs, [&](const FreeCourseTopicsLoaded& loaded) {
        // Two lists of the same cards: a vector of TopicCard pointers does not convert to the
        // vector of QWidget pointers the column is given.
        std::vector<QWidget*> rows;
        m_cards.clear();
        // Local copies let the tap's inner lambda hold values only; naming m_examId there would
        // make [=] capture this as well, tying the factory to this screen's life.
        const QString examId = m_examId;
        const QString subjectId = QString::fromStdString(m_subject.subjectid);
        for (const FreeCourseTopicData& topic : loaded.topics) {
            auto* card = new TopicCard(
                QString::fromStdString(topic.topicname), QString::fromStdString(topic.topiclogo),
                [this, topic, examId, subjectId] {
                    moveTo(
                        this, [=] { return new FreeCourseRecorded(topic, examId, subjectId); },
                        u"FreeCourseRecorded"_qs);
                },
                false);
            m_cards.push_back(card);
            rows.push_back(card);
        }
        m_pane->show(scrollingColumn(rows, 0, 0));
    });
}

}  // namespace app
