#pragma once

#include <QString>
#include <variant>

#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

// One help request; `photo` is always the empty text here.
struct LoadHelp {
    QString email;
    QString photo;
    QString userName;
    QString issue;
    QString phone;
    QString reason;
    bool operator==(const LoadHelp&) const = default;
};

struct HelpInitial {
    bool operator==(const HelpInitial&) const = default;
};
struct HelpLoading {
    bool operator==(const HelpLoading&) const = default;
};
struct HelpSubmitted {
    bool operator==(const HelpSubmitted&) const = default;
};
struct HelpError {
    QString message;
    bool operator==(const HelpError&) const = default;
};

using HelpState = std::variant<HelpInitial, HelpLoading, HelpSubmitted, HelpError>;

// Sends the help form. The request counts as submitted only when the reply's own status is 200:
// the server refuses a request with another status under HTTP 200, and says why in its message.
class HelpBloc : public platform::Bloc<LoadHelp, HelpState> {
public:
    // `network` must outlive the state machine.
    explicit HelpBloc(NetworkHelper& network);

private:
    static QCoro::Task<> loadHelp(NetworkHelper* network, LoadHelp event, Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app
