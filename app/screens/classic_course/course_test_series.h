#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "app/blocs/purchased_course/purchased_course_bloc.h"
#include "app/blocs/test_series/test_series_bloc.h"
#include "platform/bloc/subscription.h"

namespace app {

class StatePane;
class TestSeriesOpener;

// The "Tests" tab of a course: its test series from the root machine (its own load only, so
// the live tab's loads never blank it). A tap opens the series as every series list does
// (TestSeriesOpener).
class CourseTestSeries : public QWidget {
    Q_OBJECT

public:
    CourseTestSeries(QString courseId, bool showAppBar, bool isFolderWiseCourse, QWidget* parent = nullptr);

    StatePane* pane() const { return m_pane; }
    // The series rows shown, in order.
    std::vector<QWidget*> rows() const { return m_rows; }
    void select(const TestSeriesData& series);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void load();
    void apply(const PurchasedCourseState& state);

    QString m_courseId;
    bool m_isFolderWiseCourse = false;
    std::shared_ptr<PurchasedCourseBloc> m_bloc;
    platform::Subscription m_subscription;
    TestSeriesOpener* m_opener = nullptr;
    StatePane* m_pane = nullptr;
    std::vector<QWidget*> m_rows;
    bool m_hidden = false;
};

}  // namespace app
