#pragma once

#include <QString>
#include <variant>

#include "app/models/doubtnut_question_data.h"
#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

// Asks the answer service about the picture at `imageUrl` (its public address).
struct LoadApi {
    QString imageUrl;
    bool operator==(const LoadApi&) const = default;
};

struct AskDoubtInitial {
    bool operator==(const AskDoubtInitial&) const = default;
};
struct AskDoubtLoading {
    bool operator==(const AskDoubtLoading&) const = default;
};
struct AskDoubtNoData {
    bool operator==(const AskDoubtNoData&) const = default;
};
struct AskDoubtLoaded {
    DoubtnutQuestionData question;
    bool operator==(const AskDoubtLoaded&) const = default;
};
struct AskDoubtError {
    QString message;
    bool operator==(const AskDoubtError&) const = default;
};

using AskDoubtState =
    std::variant<AskDoubtInitial, AskDoubtLoading, AskDoubtNoData, AskDoubtLoaded, AskDoubtError>;

// A photo doubt and the solved questions it matched. A failed request is an error, never "no
// solution": the student can retry.
class AskDoubtBloc : public platform::Bloc<LoadApi, AskDoubtState> {
public:
    // `network` must outlive the state machine.
    explicit AskDoubtBloc(NetworkHelper& network);

private:
    static QCoro::Task<> ask(NetworkHelper* network, LoadApi event, Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app
