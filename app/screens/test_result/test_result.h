#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <vector>

#include "app/blocs/test_result/test_result_load_bloc.h"
#include "platform/bloc/subscription.h"

namespace app {

class CustomScaffold;
class StatePane;
class TabLayout;

// The tabbed result: "Results" over a scrolling tab bar and its pages ("Overview", "Correct",
// "Incorrect", "Unattempted", then "Top Scorers" when enabled). Made from its tabs, from an
// assembled result, or from a test's ids alone, in which case it assembles the result itself
// and shows the failure view with "Retry" until the whole result is there.
class TestResult : public QWidget {
    Q_OBJECT

public:
    TestResult(QStringList labels, std::vector<QWidget*> pages, QWidget* parent = nullptr);
    explicit TestResult(std::shared_ptr<const TabbedResult> result, QWidget* parent = nullptr);
    TestResult(std::string testId, std::string testSeriesId, QWidget* parent = nullptr);

    // The pages of an assembled result, with their labels.
    static std::pair<QStringList, std::vector<QWidget*>> pagesOf(const TabbedResult& result);

    QStringList tabLabels() const { return m_labels; }
    TabLayout* tabs() const { return m_tabs; }
    StatePane* pane() const { return m_pane; }
    // The app bar's title: the test's title once the result is there.
    QString title() const;
    void load();

    static constexpr const char* kNoData = "No Data Found!";

private:
    void buildFrame();
    void showTabs(QStringList labels, std::vector<QWidget*> pages);
    void showResult(const TabbedResult& result);
    void apply(const TestResultLoadState& state);

    QStringList m_labels;
    CustomScaffold* m_frame = nullptr;
    StatePane* m_pane = nullptr;
    TabLayout* m_tabs = nullptr;
    LoadTabbedResult m_request;
    std::shared_ptr<TestResultLoadBloc> m_bloc;
    platform::Subscription m_subscription;
};

}  // namespace app
