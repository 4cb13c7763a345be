#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "app/blocs/purchased_course/purchased_course_bloc.h"
#include "app/models/all_course_data.h"
#include "platform/bloc/subscription.h"

class QScrollArea;
class QVBoxLayout;

namespace app {

// The previous live sessions of a course as recorded video cards, fetching the next page from
// the root machine while the student scrolls near the end: one request at a time, none after
// an empty page, and again after a failed one.
class PreviousLiveUpcomming : public QWidget {
    Q_OBJECT

public:
    struct Params {
        QString courseId;
        std::optional<bool> isFolderWiseCourse;
        CourseLiveUpcomingData liveData;
        std::vector<CourseRecordData> firstPage;
        std::optional<AllCourseData> course;
    };
    explicit PreviousLiveUpcomming(Params params, QWidget* parent = nullptr);

    static constexpr int kFetchBeforeEndPx = 500;

    int shownCount() const { return static_cast<int>(m_shown.size()); }
    bool isLoading() const { return m_loading; }
    QScrollArea* list() const { return m_area; }
    // What a scroll movement to `value` does.
    void onScroll(int value);

private:
    void apply(const PurchasedCourseState& state);
    void append(const std::vector<CourseRecordData>& classes);

    Params m_params;
    std::shared_ptr<PurchasedCourseBloc> m_bloc;
    platform::Subscription m_subscription;
    std::vector<CourseRecordData> m_shown;
    bool m_loading = false;
    bool m_ended = false;
    QString m_askedStart;
    QScrollArea* m_area = nullptr;
    QVBoxLayout* m_column = nullptr;
};

}  // namespace app
