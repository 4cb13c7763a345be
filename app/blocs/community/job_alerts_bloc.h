#pragma once

#include <QString>
#include <optional>
#include <variant>
#include <vector>

#include "app/models/job_data.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

// One category of job notifications: "1" vacancies, "2" results, "3" admit cards.
struct LoadJobCategory {
    QString start;
    QString category;
    bool operator==(const LoadJobCategory&) const = default;
};

// The states name the category they answer: the combined screen holds all three lists.
struct JobAlertsInitial {
    bool operator==(const JobAlertsInitial&) const = default;
};
struct JobAlertsLoading {
    LoadJobCategory request;
    bool operator==(const JobAlertsLoading&) const = default;
};
struct JobCategoryLoaded {
    LoadJobCategory request;
    std::vector<JobData> list;
    bool operator==(const JobCategoryLoaded&) const = default;
};
struct NoJobCategory {
    LoadJobCategory request;
    bool operator==(const NoJobCategory&) const = default;
};
struct JobAlertsError {
    LoadJobCategory request;
    QString message;
    bool operator==(const JobAlertsError&) const = default;
};

using JobAlertsState =
    std::variant<JobAlertsInitial, JobAlertsLoading, JobCategoryLoaded, NoJobCategory, JobAlertsError>;

std::optional<LoadJobCategory> requestOf(const JobAlertsState& state);

class JobAlertsBloc : public platform::Bloc<LoadJobCategory, JobAlertsState> {
public:
    // `network` must outlive the state machine.
    explicit JobAlertsBloc(NetworkHelper& network);

private:
    static QCoro::Task<> load(NetworkHelper* network, LoadJobCategory event, Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app
