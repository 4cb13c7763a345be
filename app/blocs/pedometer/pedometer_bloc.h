#pragma once

#include <QString>
#include <deque>
#include <memory>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/blocs/pedometer/walk_recording.h"
#include "app/models/user_walk_data.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

struct StartPedometerRecording {
    bool operator==(const StartPedometerRecording&) const = default;
};
struct SetPedometerIdle {
    bool operator==(const SetPedometerIdle&) const = default;
};
// {"no_of_steps": steps, "walking_time": whole seconds}, both decimal texts.
struct PostPedometerWalkData {
    nlohmann::ordered_json walk;
    bool operator==(const PostPedometerWalkData&) const = default;
};
struct LoadPedometerData {
    bool operator==(const LoadPedometerData&) const = default;
};

using PedometerEvent =
    std::variant<StartPedometerRecording, SetPedometerIdle, PostPedometerWalkData, LoadPedometerData>;

struct PedometerInitial {
    bool operator==(const PedometerInitial&) const = default;
};
struct PedometerRecording {
    QString buttonText = QStringLiteral("End");
    bool operator==(const PedometerRecording&) const = default;
};
struct PedometerNotRecording {
    QString buttonText = QStringLiteral("Start");
    bool operator==(const PedometerNotRecording&) const = default;
};
struct PedometerDataLoading {
    bool operator==(const PedometerDataLoading&) const = default;
};
// The list and the failure's text are not compared: these states compare by kind.
struct PedometerDataLoaded {
    std::vector<UserWalkData> walks;
    bool operator==(const PedometerDataLoaded&) const { return true; }
};
struct PedometerNoData {
    bool operator==(const PedometerNoData&) const = default;
};
struct PedometerDataError {
    QString message;
    bool operator==(const PedometerDataError&) const { return true; }
};

using PedometerState =
    std::variant<PedometerInitial, PedometerRecording, PedometerNotRecording, PedometerDataLoading,
                 PedometerDataLoaded, PedometerNoData, PedometerDataError>;

// Records walks and lists the student's past ones. One machine for the app, so the stopwatch in
// `recording()` outlives the screens. A walk the server did not accept stays queued and goes out
// again, first, with the next post.
class PedometerBloc : public platform::Bloc<PedometerEvent, PedometerState> {
public:
    // `network` must outlive the state machine.
    explicit PedometerBloc(NetworkHelper& network);

    WalkRecording& recording() { return *m_recording; }
    // Walks waiting for the server's acceptance, oldest first.
    const std::deque<nlohmann::ordered_json>& unsentWalks() const { return m_unsent; }

private:
    static QCoro::Task<> post(PedometerBloc* self, nlohmann::ordered_json walk, Emit emit);
    static QCoro::Task<> load(NetworkHelper* network, Emit emit);

    NetworkHelper& m_network;
    std::unique_ptr<WalkRecording> m_recording;
    std::deque<nlohmann::ordered_json> m_unsent;
    bool m_sending = false;
};

}  // namespace app
