#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "app/blocs/purchased_course/purchased_course_bloc.h"
#include "app/blocs/test_series/test_series_bloc.h"
#include "platform/bloc/subscription.h"

namespace app {

class StatePane;

// The "Tests" tab of a course: its test series from the root machine (its own load only, so
// the live tab's loads never blank it). A tap loads the series' subjects and opens its tests:
// one subject's directly, the subject list for several, all tests for none or a failure.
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
    void applySubjects(const TestSeriesState& state);
    void openTests(const QString& name, QVariantMap extra);

    QString m_courseId;
    bool m_isFolderWiseCourse = false;
    std::shared_ptr<PurchasedCourseBloc> m_bloc;
    std::shared_ptr<TestSeriesBloc> m_testSeries;
    platform::Subscription m_subscription;
    platform::Subscription m_subjectsSubscription;
    StatePane* m_pane = nullptr;
    std::vector<QWidget*> m_rows;
    std::optional<TestSeriesData> m_selected;
    // The series whose subjects this tab asked for and waits on; empty once answered.
    QString m_waitingFor;
    bool m_hidden = false;
};

}  // namespace app
