/*
 * Fills a pane with a grid of subjects and opens the chapters of the one tapped. Listening starts
 * first, then the held state is drawn, then the load is sent, so each answer finds apply ready.
 * The machine has the same type as the live pages' but is this page's own, which is why apply
 * takes its states without checking the exam.
 */
#include "app/screens/free_courses/free_course_subject.h"

#include <QVBoxLayout>

#include "app/blocs/course/course_content_steps.h"
#include "app/helpers/page_route.h"
#include "app/screens/classic_course/course_walk_cards.h"
#include "app/ui/state_pane.h"
#include "app/screens/classic_course/subject_grid.h"
#include "app/screens/free_courses/free_course_topic.h"

namespace app {

FreeCourseSubject::FreeCourseSubject(FreeCoursesExamData exam, QWidget* parent)
    : QWidget(parent), m_exam(std::move(exam)) {
    setObjectName(u"FreeCourseSubject"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_pane = new StatePane(this);
    column->addWidget(m_pane);
    m_bloc = CourseContentSteps::ownMachine<FreeCoursesBloc>(this);
    m_subscription = m_bloc->listen([this](const FreeCoursesState& state) { apply(state); });
    apply(m_bloc->state());
    m_bloc->add(LoadFreeCourseSubject{QString::fromStdString(m_exam.id)});
}

// Only an own machine may be closed; the live page, which shares its machine, has no such
// destructor.
FreeCourseSubject::~FreeCourseSubject() { m_bloc->close(); }

// Before the first list arrives, or once the grid has been destroyed and the QPointer has cleared
// itself, the answer is an empty list.
std::vector<SubjectCard*> FreeCourseSubject::cards() const {
    return m_grid ? m_grid->cards() : std::vector<SubjectCard*>();
}

void FreeCourseSubject::apply(const FreeCoursesState& state) {
    using States = ListStates<FreeCoursesSubjectLoaded, NoFreeCoursesSubject, FreeCoursesError,
                              FreeCoursesSubjectLoading, FreeCoursesInitial>;
    States::show(*m_pane, state, u"No Recorded Data"_qs, [&](const FreeCoursesSubjectLoaded& loaded) {
        std::vector<SubjectCard*> cards;
        const QString examId = QString::fromStdString(m_exam.id);
        for (const FreeCourseSubjectData& subject : loaded.subjects) {
            // The tap comes later than this call, so the subject and exam id are captured by
            // value; a reference into loaded could be dead by then.
            cards.push_back(new SubjectCard(
                QString::fromStdString(subject.subjectlogo), QString::fromStdString(subject.subjectname),
                [this, subject, examId] {
                    moveTo(
                        this, [subject, examId] { return new FreeCourseTopic(subject, examId); },
                        u"FreeCourseTopic"_qs);
                }));
        }
        m_grid = new SubjectGrid(std::move(cards));
        m_pane->show(m_grid);
    });
}

}  // namespace app
