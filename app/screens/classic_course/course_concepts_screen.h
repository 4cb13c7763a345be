#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "app/models/all_course_data.h"
#include "app/models/course_concept_data.h"

namespace app {

class TopicCard;

// The concepts of a topic that has several, titled with the topic; a concept opens its
// recorded items, with no title.
class CourseConceptsScreen : public QWidget {
    Q_OBJECT

public:
    struct Params {
        QString courseId;
        QString subjectId;
        QString topicId;
        std::vector<CourseConceptData> concepts;
        bool isPurchased = false;
        std::optional<AllCourseData> course;
        QString title;
    };
    explicit CourseConceptsScreen(Params params, QWidget* parent = nullptr);

    std::vector<TopicCard*> cards() const { return m_cards; }

private:
    Params m_params;
    std::vector<TopicCard*> m_cards;
};

}  // namespace app
