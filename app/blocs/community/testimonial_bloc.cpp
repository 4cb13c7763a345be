/*
 * Posts one review to the server and reports its progress as states. The constructor ties the
 * event to a static coroutine, which emits the loading state first and then either the submitted
 * or the failed one. A refusal inside a delivered reply and a thrown error both end in the failed
 * state, so a screen has one place to look for the message.
 */
#include "app/blocs/community/testimonial_bloc.h"

#include <cmath>

#include "app/api/api_end_points.h"
#include "app/api/network_failure.h"
#include "app/api/network_helper.h"
#include "app/blocs/community/envelope_refusal.h"
#include "app/models/custom_response_model.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/error_reporter.h"

namespace app {

TestimonialBloc::TestimonialBloc(NetworkHelper& network)
    : Bloc(TestimonialInitialState{}), m_network(network) {
    on<AddTestimonialEvent>(
        [this](const AddTestimonialEvent& event, Emit emit) { return submit(&m_network, event, emit); });
}

QString TestimonialBloc::ratingText(double rating) {
    if (std::floor(rating) == rating) return QString::number(rating, 'f', 1);
    // Fifteen significant digits are what a double carries reliably, so 4.1 is sent as "4.1" and
    // not with the digits of its binary rounding error.
    return QString::number(rating, 'g', 15);
}

// The event is taken by value so that the coroutine frame owns the text, whatever becomes of the
// handler's reference while the request is in flight.
QCoro::Task<> TestimonialBloc::submit(NetworkHelper* network, AddTestimonialEvent event, Emit emit) {
    emit(TestimonialLoading{});
    try {
        nlohmann::ordered_json body{{"user_id", LocalRepo::getUserId()},
                                    {"rating", ratingText(event.rating).toStdString()},
                                    {"testimonial", event.testimonial.toStdString()}};
        const CustomResponseModel reply = co_await network->fetch(
            ApiEndPoints::addTestimonials, std::move(body), &CustomResponseModel::fromJson);
        if (const auto refusal = envelopeRefusal(reply)) {
            emit(TestimonialFailedState{*refusal});
            co_return;
        }
        emit(TestimonialSubmittedState{});
    } catch (const std::exception& error) {
        // A failure the student reads: the plain sentence of what happened, never its raw text.
        emit(TestimonialFailedState{NetworkFailure::sentenceOf(error)});
    } catch (...) {
        emit(TestimonialFailedState{platform::currentExceptionText()});
    }
}

}  // namespace app
