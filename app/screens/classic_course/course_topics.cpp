/*
 * Shows the topics of a subject and decides where a tapped topic leads. The topic list comes
 * through a state machine owned by the screen: subscribe, draw the current state, then request the
 * load. A tap takes a separate path, where a coroutine fetches the concepts directly over the
 * shared network helper without changing the machine's state, so the list stays visible meanwhile.
 * The result reaches openTopic(), which picks the next screen by the number of concepts.
 */
#include "app/screens/classic_course/course_topics.h"

#include <QPointer>
#include <QVBoxLayout>

#include "app/blocs/course/course_content_steps.h"
#include "app/flavors/flavor_config.h"
#include "app/helpers/page_route.h"
#include "app/screens/classic_course/course_concepts_screen.h"
#include "app/screens/classic_course/course_recorded.h"
#include "app/screens/classic_course/course_walk_cards.h"
#include "app/ui/state_pane.h"
#include "app/ui/custom_scaffold.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {
namespace {

// The arguments are taken by value because the coroutine goes on after topicTapped() has returned,
// when references to its data could dangle. The shared pointer keeps the network helper alive
// until the fetch ends.
QCoro::Task<> fetchTopicConcepts(QPointer<CourseTopics> screen, std::shared_ptr<NetworkHelper> network,
                                 QString courseId, QString subjectId, CourseTopicData topic) {
    std::vector<CourseConceptData> concepts;
    try {
        concepts = co_await PurchasedCourseBloc::fetchConcepts(network, courseId, subjectId,
                                                               QString::fromStdString(topic.topicid));
    } catch (...) {
        // The topics stay as they are; the student can tap again.
        co_return;
    }
    // The screen may have been closed during the fetch, in which case the result is dropped.
    if (screen) screen->openTopic(topic, concepts);
}

}  // namespace

CourseTopics::CourseTopics(QString courseId, QString subjectId, bool isPurchased,
                           std::optional<AllCourseData> course, QWidget* parent)
    : QWidget(parent),
      m_courseId(std::move(courseId)),
      m_subjectId(std::move(subjectId)),
      m_isPurchased(isPurchased),
      m_course(std::move(course)) {
    setObjectName(u"CourseTopics"_qs);
    m_pane = new StatePane;
    CustomScaffold::Params frame;
    frame.body = m_pane;
    frame.title = u"Select Topic"_qs;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new CustomScaffold(std::move(frame), this));
    // Kept as a member because it serves twice: for the state machine here and for the concept
    // fetch of each tap.
    m_network = CourseContentSteps::sharedNetwork(this);
    m_bloc = PurchasedCourseBloc::forScreen(*m_network);
    m_subscription = m_bloc->listen([this](const PurchasedCourseState& state) { apply(state); });
    apply(m_bloc->state());
    m_bloc->add(LoadCourseTopics{m_courseId, m_subjectId});
}

CourseTopics::~CourseTopics() { m_bloc->close(); }

void CourseTopics::apply(const PurchasedCourseState& state) {
    ListStates<TopicsLoaded, NoTopics, void, TopicsLoading>::show(
        *m_pane, state, u"No Topics"_qs, [&](const TopicsLoaded& loaded) {
            const bool grid = FlavorConfig::instance().korvelCourseTopicInGrid;
            std::vector<QWidget*> rows;
            // Drops the pointers to the previous list's cards before the new ones are added.
            m_cards.clear();
            for (const CourseTopicData& topic : loaded.topics) {
                auto* card = new TopicCard(
                    QString::fromStdString(topic.topicName), QString::fromStdString(topic.topicLogo),
                    [this, topic] { topicTapped(topic); }, grid);
                m_cards.push_back(card);
                // The same card goes into both lists: m_cards keeps its concrete type for the
                // accessor, while scrollingColumn() is given plain widgets.
                rows.push_back(card);
            }
            m_pane->show(scrollingColumn(rows, 0, 0));
        });
}

void CourseTopics::topicTapped(const CourseTopicData& topic) {
    // Returns at once. Failures are handled inside the coroutine, so a failed fetch leaves the
    // screen as it was, without a message.
    platform::fireAndForget(fetchTopicConcepts(this, m_network, m_courseId, m_subjectId, topic),
                            u"topic concepts"_qs);
}

// Three concepts open the concept list, since there is something to choose. With one, that step is
// skipped and its id goes straight into the recorded items. With none, conceptId is not filled in
// and the items are those of the whole topic.
void CourseTopics::openTopic(const CourseTopicData& topic, const std::vector<CourseConceptData>& concepts) {
    const QString title = QString::fromStdString(topic.topicName);
    const QString topicId = QString::fromStdString(topic.topicid);
    if (concepts.size() >= 2) {
        // The values are matched by position, and this order differs from that of
        // CourseRecorded::Params below: here the concepts come before the purchase flag.
        CourseConceptsScreen::Params params{m_courseId,    m_subjectId, topicId, concepts,
                                            m_isPurchased, m_course,    title};
        moveTo(
            this, [params] { return new CourseConceptsScreen(params); }, u"CourseConceptsScreen"_qs);
        return;
    }
    CourseRecorded::Params params{m_courseId,   m_subjectId, topicId, m_isPurchased,
                                  std::nullopt, m_course,    title};
    if (concepts.size() == 1) params.conceptId = QString::fromStdString(concepts.front().conceptid);
    moveTo(
        this, [params] { return new CourseRecorded(params); }, u"CourseRecorded"_qs);
}

}  // namespace app
