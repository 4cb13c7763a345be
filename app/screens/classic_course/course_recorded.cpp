/*
 * Loads and lists the recorded items of one subject, topic and optional concept. The constructor
 * builds the scaffold around a pane, subscribes to a state machine and requests the items; apply()
 * turns a loaded list into rows through rowFor(). The machine is obtained for this screen and
 * closed with it.
 */
#include "app/screens/classic_course/course_recorded.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "app/blocs/course/course_content_steps.h"
#include "app/screens/classic_course/class_card_rules.h"
#include "app/screens/classic_course/course_quiz_row.h"
#include "app/screens/classic_course/course_recorded_pdf_card.h"
#include "app/screens/classic_course/course_recorded_video_card.h"
#include "app/ui/state_pane.h"
#include "app/screens/course/content_tile_rules.h"
#include "app/ui/common_app_bar.h"
#include "app/ui/custom_scaffold.h"

namespace app {

CourseRecorded::CourseRecorded(Params params, QWidget* parent)
    : QWidget(parent), m_params(std::move(params)) {
    setObjectName(u"CourseRecorded"_qs);
    m_pane = new StatePane;
    CustomScaffold::Params frame;
    frame.body = m_pane;
    frame.title = m_params.title;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* scaffold = new CustomScaffold(std::move(frame), this);
    m_frame = scaffold;
    column->addWidget(scaffold);
    m_bloc = PurchasedCourseBloc::forScreen(*CourseContentSteps::sharedNetwork(this));
    // Subscribing comes before the request, so that no state it causes is missed.
    m_subscription = m_bloc->listen([this](const PurchasedCourseState& state) { apply(state); });
    apply(m_bloc->state());
    m_bloc->add(LoadCourseRecorded{m_params.courseId, m_params.subjectId, m_params.topicId, u"-1"_qs,
                                   m_params.conceptId});
}

// m_subscription is declared after m_bloc, so it is released first once this body has run.
CourseRecorded::~CourseRecorded() { m_bloc->close(); }

QString CourseRecorded::appBarTitle() const {
    // The cast holds because m_frame is set once, in the constructor, from a CustomScaffold.
    auto* scaffold = static_cast<CustomScaffold*>(m_frame);
    return scaffold->appBar() ? scaffold->appBar()->title() : QString();
}

QWidget* CourseRecorded::rowFor(const CourseRecordData& item, bool paid,
                                const std::optional<AllCourseData>& course) {
    // The kind is matched exactly, capitals included: "PDF" gets a card, while "pdf" would fall
    // through to the plain title.
    const QString kind = ContentTileRules::text(item.materialType);
    const bool free = ClassCardRules::isOne(item.freeFlag);
    if (kind == u"PDF"_qs) return new CourseRecordedPDFCard(item, paid, free, course);
    if (kind == u"VIDEO"_qs) return new CourseRecordedVideoCard(item, course, paid, free, false);
    // Neither flag is passed on, so a quiz row looks the same whether or not the course is owned.
    if (kind == u"QUIZ"_qs) return CourseQuizRow::make(item);
    auto* title = new QLabel(ContentTileRules::text(item.title));
    title->setObjectName(u"plainTitle"_qs);
    title->setWordWrap(true);
    return title;
}

void CourseRecorded::apply(const PurchasedCourseState& state) {
    ListStates<RecordedLoaded, NoRecorded, PurchasedCourseError, RecordedLoading>::show(
        *m_pane, state, u"No Videos/PDFs"_qs, [&](const RecordedLoaded& loaded) {
            // m_rows holds plain pointers to the rows of the latest load. Clearing it first keeps
            // rows of an earlier load out of the new column and out of rows().
            m_rows.clear();
            for (const CourseRecordData& item : loaded.items)
                m_rows.push_back(rowFor(item, m_params.isPurchased, m_params.course));
            m_pane->show(scrollingColumn(m_rows));
        });
}

}  // namespace app
