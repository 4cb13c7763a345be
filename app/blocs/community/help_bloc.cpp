/*
 * Sends the help form and reports whether it was accepted. A reply passes two tests: the call must
 * not throw, and the envelope inside it must not be a refusal. Both kinds of failure end in
 * HelpError with a text for the student.
 */
#include "app/blocs/community/help_bloc.h"

#include "app/api/network_failure.h"
#include "app/api/network_helper.h"
#include "app/blocs/community/envelope_refusal.h"
#include "app/models/custom_response_model.h"
#include "platform/bloc/error_reporter.h"

namespace app {

HelpBloc::HelpBloc(NetworkHelper& network) : Bloc(HelpInitial{}), m_network(network) {
    on<LoadHelp>([this](const LoadHelp& event, Emit emit) { return loadHelp(&m_network, event, emit); });
}

QCoro::Task<> HelpBloc::loadHelp(NetworkHelper* network, LoadHelp event, Emit emit) {
    emit(HelpLoading{});
    try {
        nlohmann::ordered_json body{
            {"email", event.email.toStdString()},       {"issue", event.issue.toStdString()},
            {"reason", event.reason.toStdString()},     {"phone", event.phone.toStdString()},
            {"username", event.userName.toStdString()}, {"photo", event.photo.toStdString()}};
        const CustomResponseModel reply = co_await network->postHelp(std::move(body));
        // For example, an envelope with status 400 and the message "Invalid phone" gives HelpError
        // with that message, though no exception was thrown.
        if (const auto refusal = envelopeRefusal(reply)) {
            emit(HelpError{*refusal});
            co_return;
        }
        emit(HelpSubmitted{});
    } catch (const std::exception& error) {
        // A failure the student reads: the plain sentence of what happened, never its raw text.
        emit(HelpError{NetworkFailure::sentenceOf(error)});
    } catch (...) {
        emit(HelpError{platform::currentExceptionText()});
    }
}

}  // namespace app
