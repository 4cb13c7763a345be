/*
 * Declares the event, the states and the machine that loads the audio list. A LoadAudio runs
 * through AudioLoading to one of three end states.
 */
#pragma once

#include <QString>
#include <variant>
#include <vector>

#include "app/models/audio_data.h"
#include "platform/bloc/bloc.h"

namespace app {

// The reference member needs only this declaration.
class NetworkHelper;

// `start` is the paging offset; the screen asks with "-1".
struct LoadAudio {
    // Sent to the server as text, without a check that it is a number.
    QString start;
    bool operator==(const LoadAudio&) const = default;
};

struct AudioInitial {
    bool operator==(const AudioInitial&) const = default;
};
struct AudioLoading {
    bool operator==(const AudioLoading&) const = default;
};
struct AudioNoData {
    bool operator==(const AudioNoData&) const = default;
};
// The list has at least one item when it comes from load, which answers an empty one with
// AudioNoData.
struct AudioLoaded {
    std::vector<AudioData> list;
    bool operator==(const AudioLoaded&) const = default;
};
struct AudioError {
    QString message;
    bool operator==(const AudioError&) const = default;
};

using AudioState = std::variant<AudioInitial, AudioLoading, AudioNoData, AudioLoaded, AudioError>;

// The institute's recorded audio classes.
class AudioBloc : public platform::Bloc<LoadAudio, AudioState> {
public:
    // `network` must outlive the state machine.
    explicit AudioBloc(NetworkHelper& network);

private:
    static QCoro::Task<> load(NetworkHelper* network, LoadAudio event, Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app
