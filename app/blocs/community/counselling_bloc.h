/*
 * Declares the event, the states and the state machine for loading counselling offers. One event
 * type asks for a page, and the handler answers through the state variant. The states do not carry
 * the request they answer, so a receiver cannot tell from a state which offset it belongs to.
 */
#pragma once

#include <QString>
#include <variant>
#include <vector>

#include "app/models/counselling_data_model.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

struct LoadCounselling {
    QString start;
    bool operator==(const LoadCounselling&) const = default;
};

struct CounsellingInitial {
    bool operator==(const CounsellingInitial&) const = default;
};
struct CounsellingLoading {
    bool operator==(const CounsellingLoading&) const = default;
};
// Holds the offers of one reply, never an empty list: an empty reply becomes CounsellingNoData.
struct CounsellingLoaded {
    std::vector<CounsellingDataModel> counsellings;
    bool operator==(const CounsellingLoaded&) const = default;
};
struct CounsellingNoData {
    bool operator==(const CounsellingNoData&) const = default;
};
struct CounsellingError {
    QString message;
    bool operator==(const CounsellingError&) const = default;
};

using CounsellingState = std::variant<CounsellingInitial, CounsellingLoading, CounsellingLoaded,
                                      CounsellingNoData, CounsellingError>;

// The institute's counselling offers.
class CounsellingBloc : public platform::Bloc<LoadCounselling, CounsellingState> {
public:
    // `network` must outlive the state machine.
    explicit CounsellingBloc(NetworkHelper& network);

private:
    // Takes the event by value so that the coroutine keeps its own copy across the await.
    static QCoro::Task<> load(NetworkHelper* network, LoadCounselling event, Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app
