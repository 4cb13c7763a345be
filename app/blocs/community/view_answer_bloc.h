#pragma once

#include <QString>
#include <variant>

#include "app/models/answer_video_details.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

// The answer video of the matched question `questionId` of the asked question `parentId`.
struct LoadAnswer {
    QString parentId;
    QString questionId;
    bool operator==(const LoadAnswer&) const = default;
};
// How long an answer video's view was open and where its player stood, both in milliseconds.
// Sent without waiting; nothing is emitted for it.
struct UpdateAnswerView {
    QString viewId;
    qint64 engageMs = 0;
    qint64 videoMs = 0;
    bool operator==(const UpdateAnswerView&) const = default;
};
using ViewAnswerEvent = std::variant<LoadAnswer, UpdateAnswerView>;

struct ViewAnswerInitial {
    bool operator==(const ViewAnswerInitial&) const = default;
};
struct ViewAnswerLoading {
    bool operator==(const ViewAnswerLoading&) const = default;
};
struct ViewAnswerLoaded {
    AnswerVideoDetails details;
    bool operator==(const ViewAnswerLoaded&) const = default;
};
struct ViewAnswerError {
    QString message;
    bool operator==(const ViewAnswerError&) const = default;
};

using ViewAnswerState = std::variant<ViewAnswerInitial, ViewAnswerLoading, ViewAnswerLoaded, ViewAnswerError>;

class ViewAnswerBloc : public platform::Bloc<ViewAnswerEvent, ViewAnswerState> {
public:
    // `network` must outlive the state machine.
    explicit ViewAnswerBloc(NetworkHelper& network);

private:
    static QCoro::Task<> load(NetworkHelper* network, LoadAnswer event, Emit emit);
    static QCoro::Task<> update(NetworkHelper* network, UpdateAnswerView event);

    NetworkHelper& m_network;
};

}  // namespace app
