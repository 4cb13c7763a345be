#pragma once

#include <QWidget>
#include <memory>
#include <optional>

#include "app/blocs/community/job_alerts_bloc.h"
#include "platform/bloc/subscription.h"
#include "platform/ui/route_aware.h"

namespace app {

class StatePane;

// One category of job notifications ("1" vacancies, "2" results, "3" admit cards) as a page or
// a tab. It loads when made or shown again, and draws only its own category's answers.
class JobAlertCategory : public QWidget, public platform::RouteAware {
    Q_OBJECT

public:
    struct Params {
        QString category;
        QString emptyText;
        bool showAppBar = false;
        std::optional<QString> heading;  // above the list, when not blank
    };
    explicit JobAlertCategory(Params params, QWidget* parent = nullptr);

    // The three categories, under the names the tiles open them by.
    static JobAlertCategory* vacancy(std::optional<QString> heading, bool showAppBar);
    static JobAlertCategory* result(bool showAppBar);
    static JobAlertCategory* admitCard(bool showAppBar);

    LoadJobCategory request() const { return {u"-1"_qs, m_params.category}; }
    StatePane* pane() const { return m_pane; }
    void refresh();
    void routeShownAgain() override { refresh(); }

private:
    void apply(const JobAlertsState& state);

    Params m_params;
    std::shared_ptr<JobAlertsBloc> m_bloc;
    platform::Subscription m_subscription;
    StatePane* m_pane = nullptr;
};

}  // namespace app
