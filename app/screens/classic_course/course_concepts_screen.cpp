/*
 * Lists a topic's concepts as cards in a scaffold and opens the recorded items of the one tapped.
 * The constructor does all the work from the given parameters and loads nothing; the ids of
 * course, subject and topic travel on unchanged, joined by the concept's own id.
 */
#include "app/screens/classic_course/course_concepts_screen.h"

#include <QVBoxLayout>

#include "app/helpers/page_route.h"
#include "app/screens/classic_course/course_recorded.h"
#include "app/screens/classic_course/course_walk_cards.h"
#include "app/ui/state_pane.h"
#include "app/ui/custom_scaffold.h"

namespace app {

CourseConceptsScreen::CourseConceptsScreen(Params params, QWidget* parent)
    : QWidget(parent), m_params(std::move(params)) {
    setObjectName(u"CourseConceptsScreen"_qs);
    std::vector<QWidget*> rows;
    // The trailing underscore is needed because "concept" is a keyword since C++20.
    for (const CourseConceptData& concept_ : m_params.concepts) {
        CourseRecorded::Params recorded{m_params.courseId,
                                        m_params.subjectId,
                                        m_params.topicId,
                                        m_params.isPurchased,
                                        QString::fromStdString(concept_.conceptid),
                                        m_params.course,
                                        std::nullopt};
        // The same card goes into two lists: m_cards for cards(), rows for the layout.
        auto* card = new TopicCard(
            QString::fromStdString(concept_.conceptName), QString::fromStdString(concept_.conceptLogo),
            [this, recorded] {
                // The parameters are captured by copy, since the loop's local is gone by the time
                // of a tap.
                moveTo(
                    this, [recorded] { return new CourseRecorded(recorded); }, u"CourseRecorded"_qs);
            },
            false);
        card->setObjectName(u"ConceptCard"_qs);
        m_cards.push_back(card);
        rows.push_back(card);
    }
    CustomScaffold::Params frame;
    frame.body = scrollingColumn(rows, 0, 0);
    frame.title = m_params.title;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new CustomScaffold(std::move(frame), this));
}

}  // namespace app
