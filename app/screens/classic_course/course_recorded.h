#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "app/blocs/purchased_course/purchased_course_bloc.h"
#include "app/models/all_course_data.h"
#include "platform/bloc/subscription.h"

namespace app {

class StatePane;

// The recorded items of a subject, topic and (optionally) concept: videos and PDFs by their
// cards, quizzes by the quiz card, any other kind by its title.
class CourseRecorded : public QWidget {
    Q_OBJECT

public:
    struct Params {
        QString courseId;
        QString subjectId;
        QString topicId;
        bool isPurchased = false;
        std::optional<QString> conceptId;
        std::optional<AllCourseData> course;
        std::optional<QString> title;
    };
    explicit CourseRecorded(Params params, QWidget* parent = nullptr);
    ~CourseRecorded() override;

    const Params& params() const { return m_params; }
    StatePane* pane() const { return m_pane; }
    QString appBarTitle() const;
    // The rows shown, in order.
    std::vector<QWidget*> rows() const { return m_rows; }

    // The row of one item (also for the free-course list).
    static QWidget* rowFor(const CourseRecordData& item, bool paid,
                           const std::optional<AllCourseData>& course);

private:
    void apply(const PurchasedCourseState& state);

    Params m_params;
    std::shared_ptr<PurchasedCourseBloc> m_bloc;
    platform::Subscription m_subscription;
    StatePane* m_pane = nullptr;
    QWidget* m_frame = nullptr;
    std::vector<QWidget*> m_rows;
};

}  // namespace app
