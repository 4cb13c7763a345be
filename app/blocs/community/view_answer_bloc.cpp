/*
 * Fetches an answer video for display and reports viewing figures back, through two independent
 * handlers over one network helper. A load emits the loading state and then the details or an
 * error. The update handler gets no emitter, so it cannot change what is shown.
 */
#include "app/blocs/community/view_answer_bloc.h"

#include "app/api/doubt_answers.h"
#include "app/api/network_helper.h"
#include "platform/bloc/error_reporter.h"

namespace app {

ViewAnswerBloc::ViewAnswerBloc(NetworkHelper& network) : Bloc(ViewAnswerInitial{}), m_network(network) {
    on<LoadAnswer>([this](const LoadAnswer& event, Emit emit) { return load(&m_network, event, emit); });
    on<UpdateAnswerView>([this](const UpdateAnswerView& event, Emit) { return update(&m_network, event); });
}

// Both ids live in the coroutine frame because the event is copied in; the handler's reference
// need not last until the reply.
QCoro::Task<> ViewAnswerBloc::load(NetworkHelper* network, LoadAnswer event, Emit emit) {
    emit(ViewAnswerLoading{});
    try {
        nlohmann::ordered_json fields{{"parent_id", event.parentId.toStdString()},
                                      {"question_id", event.questionId.toStdString()}};
        AnswerVideoDetails details = co_await DoubtAnswers::postViewAnswer(*network, std::move(fields));
        emit(ViewAnswerLoaded{std::move(details)});
    } catch (...) {
        emit(ViewAnswerError{platform::currentExceptionText()});
    }
}

QCoro::Task<> ViewAnswerBloc::update(NetworkHelper* network, UpdateAnswerView event) {
    try {
        // The times travel as decimal text: an engageMs of 1500 is sent as the string "1500".
        nlohmann::ordered_json fields{{"view_id", event.viewId.toStdString()},
                                      {"engage_time", std::to_string(event.engageMs)},
                                      {"video_time", std::to_string(event.videoMs)}};
        co_await DoubtAnswers::postUpdateView(*network, std::move(fields));
    } catch (...) {
        // The statistics are best effort: their failure is no concern of the student's.
    }
}

}  // namespace app
