#pragma once

#include <variant>
#include <vector>

#include <QString>

#include "app/models/work_shop.h"
#include "app/models/work_shop_session.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

struct FetchWorkShopEvent {
    bool operator==(const FetchWorkShopEvent&) const = default;
};
using WorkshopEvent = std::variant<FetchWorkShopEvent>;

struct WorkshopInitialState {
    bool operator==(const WorkshopInitialState&) const = default;
};
struct WorkshopLoadingState {
    bool operator==(const WorkshopLoadingState&) const = default;
};
struct WorkshopsLoadedState {
    std::vector<WorkShop> workshops;  // in the order received, never empty
    bool operator==(const WorkshopsLoadedState&) const = default;
};
struct WorkshopNoDataState {
    bool operator==(const WorkshopNoDataState&) const = default;
};
struct WorkShopErrorState {
    QString message;
    bool operator==(const WorkShopErrorState&) const = default;
};
using WorkshopState = std::variant<WorkshopInitialState, WorkshopLoadingState, WorkshopsLoadedState,
                                   WorkshopNoDataState, WorkShopErrorState>;

// The institute's workshops, at the app root for the workshop list.
class WorkshopBloc : public platform::Bloc<WorkshopEvent, WorkshopState> {
public:
    // `network` must outlive the state machine.
    explicit WorkshopBloc(NetworkHelper& network);

private:
    NetworkHelper& m_network;
};

struct FetchWorkShopSessionEvent {
    QString workshopId;
    bool operator==(const FetchWorkShopSessionEvent&) const = default;
};
using WorkShopSessionEvent = std::variant<FetchWorkShopSessionEvent>;

// Every state but the first names the workshop it answers: details of another workshop ignore it.
struct WorkShopSessionInitialState {
    bool operator==(const WorkShopSessionInitialState&) const = default;
};
struct WorkShopSessionLoadedState {
    QString workshopId;
    std::vector<WorkShopSession> sessions;  // in the order received, never empty
    bool operator==(const WorkShopSessionLoadedState&) const = default;
};
struct WorkShopSessionNoDataState {
    QString workshopId;
    bool operator==(const WorkShopSessionNoDataState&) const = default;
};
struct WorkShopSessionErrorState {
    QString workshopId;
    QString message;
    bool operator==(const WorkShopSessionErrorState&) const = default;
};
using WorkShopSessionState = std::variant<WorkShopSessionInitialState, WorkShopSessionLoadedState,
                                          WorkShopSessionNoDataState, WorkShopSessionErrorState>;

// The sessions of one workshop at a time, at the app root for the workshop details.
class WorkShopSessionBloc : public platform::Bloc<WorkShopSessionEvent, WorkShopSessionState> {
public:
    explicit WorkShopSessionBloc(NetworkHelper& network);

private:
    NetworkHelper& m_network;
};

}  // namespace app
