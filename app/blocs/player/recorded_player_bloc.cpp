/*
 * Answers the players' view-limit checks and takes their watch-time reports, turning each reply or
 * failure into a state. A check and a report each emit the initial state, build their parameters
 * with the stored user id, await one request and emit one result. Failures end inside the
 * handlers: a check sorts them with isRefusal into a reached limit or an error with text, while a
 * report has one failure state for both.
 */
#include "app/blocs/player/recorded_player_bloc.h"

#include "app/api/bad_request_exception.h"
#include "app/api/fetch_data_exception.h"
#include "app/api/network_helper.h"
#include "app/models/custom_response_model.h"
#include "app/models/video_restriction_response_model.h"
#include "app/storage/local_repo.h"

namespace app {
namespace {

// Whether a failure is the server's answer (a refusal) rather than no answer or an unreadable one.
bool isRefusal(const std::exception& error) {
    // A BadRequestException counts whatever it holds; a FetchDataException counts only with an
    // answer whose status is not 0. So an answer with status 403 gives true, while a missing
    // answer or status 0 gives false.
    if (dynamic_cast<const BadRequestException*>(&error)) return true;
    const auto* fetch = dynamic_cast<const FetchDataException*>(&error);
    return fetch && fetch->answer() && fetch->answer()->statusCode != 0;
}

QString failureText(const std::exception& error) {
    if (const auto* network = dynamic_cast<const CustomNetworkException*>(&error)) return network->text();
    return QString::fromUtf8(error.what());
}

}  // namespace

RecordedPlayerBloc::RecordedPlayerBloc(NetworkHelper& network)
    : Bloc(RecordedPlayerInitial{}), m_network(network) {
    on<CheckVideoRestriction>(
        [this](const CheckVideoRestriction& event, Emit emit) { return onCheck(event, emit); });
    // No request is made: the video is cleared at once, with default restriction data in place of
    // the server's.
    on<ViewVideoWithoutRestriction>([](const ViewVideoWithoutRestriction& event, Emit emit) {
        emit(CanViewVideo{event.videoId, VideoRestrictionDataModel{}});
    });
    on<UpdateVideoWatchTime>(
        [this](const UpdateVideoWatchTime& event, Emit emit) { return onWatchTime(event, emit); });
}

// The event is taken by value so that the coroutine keeps its own copy across the await, when the
// registering lambda's reference may be gone.
QCoro::Task<> RecordedPlayerBloc::onCheck(CheckVideoRestriction event, Emit emit) {
    emit(RecordedPlayerInitial{});
    NetworkHelper::Params query{{"user_id", LocalRepo::getUserId()},
                                {"course_id", event.courseId},
                                {"live_course_id", event.liveCourseId},
                                {"ytFlag", event.ytFlag},
                                {"folder_wise_course", event.folderWiseCourse ? "1" : "0"}};
    try {
        const VideoRestrictionResponseModel answer =
            co_await m_network.checkVideoRestriction(std::move(query));
        emit(CanViewVideo{event.liveCourseId, answer.data});
    } catch (const std::exception& error) {
        if (isRefusal(error))
            emit(LimitExceeded{event.liveCourseId});
        else
            emit(VideoRestrictionError{event.liveCourseId, failureText(error)});
    }
}

QCoro::Task<> RecordedPlayerBloc::onWatchTime(UpdateVideoWatchTime event, Emit emit) {
    emit(RecordedPlayerInitial{});
    NetworkHelper::Params body{{"user_id", LocalRepo::getUserId()},
                               {"course_id", event.courseId},
                               {"video_id", event.videoId},
                               {"ytFlag", event.ytFlag},
                               {"watch_time", event.watchTime},
                               {"current_position", event.currentPosition},
                               {"folder_wise_course", event.folderWiseCourse}};
    try {
        co_await m_network.updateVideoWatchTime(std::move(body));
        emit(VideoWatchTimeUpdated{event.videoId});
    } catch (const std::exception& error) {
        emit(VideoWatchTimeFailed{event.videoId, failureText(error)});
    }
}

}  // namespace app
