/*
 * Loads the audio list in a single request: loading, then the list, no data or an error sentence.
 */
#include "app/blocs/study_material/audio_bloc.h"

#include "app/api/network_failure.h"
#include "app/api/network_helper.h"

namespace app {

AudioBloc::AudioBloc(NetworkHelper& network) : Bloc(AudioInitial{}), m_network(network) {
    on<LoadAudio>([this](const LoadAudio& event, Emit emit) { return load(&m_network, event, emit); });
}

QCoro::Task<> AudioBloc::load(NetworkHelper* network, LoadAudio event, Emit emit) {
    emit(AudioLoading{});
    try {
        // The pair starts with a string, so the braces build an object: a start of "-1" gives
        // {"start":"-1"}.
        nlohmann::ordered_json query{{"start", event.start.toStdString()}};
        std::vector<AudioData> list = co_await network->getAudio(std::move(query));
        if (list.empty()) {
            emit(AudioNoData{});
            co_return;
        }
        AudioLoaded loaded{std::move(list)};
        emit(std::move(loaded));
    } catch (...) {
        emit(AudioError{NetworkFailure::currentSentence()});
    }
}

}  // namespace app
