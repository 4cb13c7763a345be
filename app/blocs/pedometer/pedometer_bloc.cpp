/*
 * Switches between the recording and idle states, sends finished walks to the server and fetches
 * the past ones. Posts share one queue and one sending flag: the first post drains the queue in a
 * loop, and posts arriving meanwhile only append to it.
 */
#include "app/blocs/pedometer/pedometer_bloc.h"

#include "app/api/network_failure.h"
#include "app/api/network_helper.h"
#include "app/models/custom_response_model.h"

namespace app {

PedometerBloc::PedometerBloc(NetworkHelper& network)
    : Bloc(PedometerInitial{}), m_network(network), m_recording(std::make_unique<WalkRecording>()) {
    on<StartPedometerRecording>(
        [](const StartPedometerRecording&, Emit emit) { emit(PedometerRecording{}); });
    on<SetPedometerIdle>([](const SetPedometerIdle&, Emit emit) { emit(PedometerNotRecording{}); });
    on<PostPedometerWalkData>(
        [this](const PostPedometerWalkData& event, Emit emit) { return post(this, event.walk, emit); });
    on<LoadPedometerData>([this](const LoadPedometerData&, Emit emit) { return load(&m_network, emit); });
}

QCoro::Task<> PedometerBloc::post(PedometerBloc* self, nlohmann::ordered_json walk, Emit emit) {
    // Queued before anything can fail, so the walk is kept whatever becomes of the send.
    self->m_unsent.push_back(std::move(walk));
    // A send under way takes the new walk too, after the ones before it.
    if (self->m_sending) co_return;
    self->m_sending = true;
    try {
        while (!self->m_unsent.empty()) {
            // A copy is sent, and the original stays at the front until the server answers 200.
            // With A and B queued and B refused, A is gone and B leads the next post.
            nlohmann::ordered_json next = self->m_unsent.front();
            CustomResponseModel reply = co_await self->m_network.postWalkingData(std::move(next));
            if (reply.status != 200) {
                QString text = QString::fromStdString(reply.message);
                if (text.isEmpty())
                    text = QStringLiteral("The walk was not saved (status %1)").arg(reply.status);
                // Cleared before the state goes out; left set, it would make every later post
                // return early and nothing would be sent again.
                self->m_sending = false;
                emit(PedometerDataError{text});
                co_return;
            }
            self->m_unsent.pop_front();
        }
        self->m_sending = false;
        emit(PedometerNotRecording{});
    } catch (...) {
        self->m_sending = false;
        emit(PedometerDataError{NetworkFailure::currentSentence()});
    }
}

QCoro::Task<> PedometerBloc::load(NetworkHelper* network, Emit emit) {
    emit(PedometerDataLoading{});
    try {
        std::vector<UserWalkData> walks = co_await network->getWalkingRecord();
        // An empty list gets its own state, so a loaded state carries at least one walk.
        if (walks.empty()) {
            emit(PedometerNoData{});
            co_return;
        }
        PedometerDataLoaded loaded{std::move(walks)};
        emit(std::move(loaded));
    } catch (...) {
        emit(PedometerDataError{NetworkFailure::currentSentence()});
    }
}

}  // namespace app
