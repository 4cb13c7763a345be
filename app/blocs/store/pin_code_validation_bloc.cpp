/*
 * Sends one PIN code to the server and turns the answer into a state: validating first, then
 * verified, invalid or error. The error state is reserved for calls that throw.
 */
#include "app/blocs/store/pin_code_validation_bloc.h"

#include "app/api/network_helper.h"
#include "app/models/verify_pin_code_response.h"
#include "platform/bloc/error_reporter.h"

namespace app {

PinCodeValidationBloc::PinCodeValidationBloc(NetworkHelper& network)
    : Bloc(PinCodeValidationInitial{}), m_network(network) {
    on<VerifyPinCode>(
        [this](const VerifyPinCode& event, Emit emit) { return verify(&m_network, event, emit); });
}

QCoro::Task<> PinCodeValidationBloc::verify(NetworkHelper* network, VerifyPinCode event, Emit emit) {
    emit(PinCodeValidating{});
    try {
        nlohmann::ordered_json query = nlohmann::ordered_json::object();
        query["pincode"] = event.pincode.toStdString();
        const VerifyPinCodeResponse reply = co_await network->verifyPinCode(std::move(query));
        // The status is a field of the decoded reply: 200 verifies, while a 404 there gives
        // InvalidPinCode, not an error.
        if (reply.status == 200)
            emit(PinCodeVerified{});
        else
            emit(InvalidPinCode{});
    } catch (...) {
        emit(PinCodeValidationError{platform::currentExceptionText()});
    }
}

}  // namespace app
