#pragma once

#include <QString>
#include <variant>

#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

struct VerifyPinCode {
    QString pincode;
    bool operator==(const VerifyPinCode&) const = default;
};

struct PinCodeValidationInitial {
    bool operator==(const PinCodeValidationInitial&) const = default;
};
struct PinCodeValidating {
    bool operator==(const PinCodeValidating&) const = default;
};
struct PinCodeVerified {
    bool operator==(const PinCodeVerified&) const = default;
};
// The server does not deliver there (any status but 200 in its answer).
struct InvalidPinCode {
    bool operator==(const InvalidPinCode&) const = default;
};
// No answer, or one that does not read.
struct PinCodeValidationError {
    QString message;
    bool operator==(const PinCodeValidationError&) const = default;
};

using PinCodeValidationState = std::variant<PinCodeValidationInitial, PinCodeValidating, PinCodeVerified,
                                            InvalidPinCode, PinCodeValidationError>;

// The delivery PIN-code check of an order form. Each form holds its own, so a check of one form
// never reaches another.
class PinCodeValidationBloc : public platform::Bloc<VerifyPinCode, PinCodeValidationState> {
public:
    // `network` must outlive the state machine.
    explicit PinCodeValidationBloc(NetworkHelper& network);

private:
    static QCoro::Task<> verify(NetworkHelper* network, VerifyPinCode event, Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app
