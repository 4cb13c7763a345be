#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "app/blocs/purchased_course/purchased_course_bloc.h"
#include "app/models/all_course_data.h"
#include "platform/bloc/subscription.h"

namespace app {

class StatePane;

// The "Live" tab of a course: its running and upcoming classes and, when it has previous
// sessions, those in a second tab. Drawn from the root machine's states for this course's live
// load only; a failed load says what happened, with a Retry that loads it again.
class CourseLiveUpcoming : public QWidget {
    Q_OBJECT

public:
    struct Params {
        QString courseId;
        std::optional<bool> isFolderWiseCourse;
        std::optional<CourseLiveUpcomingData> liveData;
        std::optional<AllCourseData> course;
    };
    explicit CourseLiveUpcoming(Params params, QWidget* parent = nullptr);

    StatePane* pane() const { return m_pane; }
    const Params& params() const { return m_params; }

private:
    void load();
    void apply(const PurchasedCourseState& state);

    Params m_params;
    std::shared_ptr<PurchasedCourseBloc> m_bloc;
    platform::Subscription m_subscription;
    StatePane* m_pane = nullptr;
};

}  // namespace app
