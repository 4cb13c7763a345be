#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>
#include <memory>

#include "app/blocs/test_series/test_title_bloc.h"
#include "app/models/test_series_data.h"
#include "platform/bloc/subscription.h"

namespace app {

class StatePane;

// The tests of a quiz series (or of its one subject) in fixed tabs: "Test Title", "Test Pdf" and
// "Test Subjective", each only when it has tests; none of them gives the empty tests list without
// tabs. It asks its own test-title machine, which lives as long as the screen; a failed load shows
// the failure with Retry.
class MainQuizTitle : public QWidget {
    Q_OBJECT

public:
    struct Params {
        QString logo;
        QString title;
        TestSeriesData series;
        QString subjectId = QStringLiteral("-1");
    };

    explicit MainQuizTitle(Params params, QWidget* parent = nullptr);
    // The registry's way in: "logo", "title", "testSeries", "subjectId".
    static QWidget* fromArgs(const QVariantMap& args);

    void load();
    StatePane* pane() const { return m_pane; }
    // The tabs shown, in order; empty while loading and for the list without tabs.
    QStringList tabLabels() const { return m_labels; }
    const TestTitleRequest& request() const { return m_request; }

private:
    void apply(const TestTitleState& state);
    void showLoaded(const TestTitleLoaded& loaded);
    QWidget* framed(QWidget* body, bool titled);

    Params m_params;
    QString m_seriesId;
    TestTitleRequest m_request;
    std::shared_ptr<TestTitleBloc> m_bloc;
    platform::Subscription m_subscription;
    StatePane* m_pane = nullptr;
    QStringList m_labels;
};

}  // namespace app
