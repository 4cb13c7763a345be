#pragma once

#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

#include "app/blocs/test_series/test_series_bloc.h"
#include "platform/bloc/subscription.h"

namespace app {

class StatePane;

// A series known only by its id (a banner, a notification): it loads the series once, then its
// subjects, and gives its place to the tests of the one subject or to the subject list. A series
// without subjects says "No Data" here, a failure says so with "Retry"; the student leaves with
// the back button.
class TestSeriesById : public QWidget {
    Q_OBJECT

public:
    explicit TestSeriesById(QString seriesId, QWidget* parent = nullptr);

    StatePane* pane() const { return m_pane; }
    const std::optional<TestSeriesData>& testSeriesData() const { return m_series; }

private:
    enum class Step { series, subjects, done };

    void load();
    void apply(const TestSeriesState& state);

    QString m_seriesId;
    std::shared_ptr<TestSeriesBloc> m_bloc;
    platform::Subscription m_subscription;
    StatePane* m_pane = nullptr;
    std::optional<TestSeriesData> m_series;
    Step m_step = Step::series;
};

}  // namespace app
