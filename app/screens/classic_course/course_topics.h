#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "app/blocs/purchased_course/purchased_course_bloc.h"
#include "app/models/all_course_data.h"
#include "platform/bloc/subscription.h"

namespace app {

class NetworkHelper;
class StatePane;
class TopicCard;

// "Select Topic": the topics of one subject. A topic tap fetches its concepts: none opens the
// recorded items of the whole topic, one opens that concept's items, several the concept list.
class CourseTopics : public QWidget {
    Q_OBJECT

public:
    CourseTopics(QString courseId, QString subjectId, bool isPurchased, std::optional<AllCourseData> course,
                 QWidget* parent = nullptr);
    ~CourseTopics() override;

    StatePane* pane() const { return m_pane; }
    std::vector<TopicCard*> cards() const { return m_cards; }

    // What a topic tap does once its concepts are in (also for tests).
    void openTopic(const CourseTopicData& topic, const std::vector<CourseConceptData>& concepts);

private:
    void apply(const PurchasedCourseState& state);
    void topicTapped(const CourseTopicData& topic);

    QString m_courseId;
    QString m_subjectId;
    bool m_isPurchased = false;
    std::optional<AllCourseData> m_course;
    std::shared_ptr<NetworkHelper> m_network;
    std::shared_ptr<PurchasedCourseBloc> m_bloc;
    platform::Subscription m_subscription;
    StatePane* m_pane = nullptr;
    std::vector<TopicCard*> m_cards;
};

}  // namespace app
