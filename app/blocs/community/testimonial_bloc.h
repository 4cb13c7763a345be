#pragma once

#include <QString>
#include <variant>

#include "platform/bloc/bloc.h"

namespace app {

class NetworkHelper;

struct AddTestimonialEvent {
    QString testimonial;
    double rating = 0;
    bool operator==(const AddTestimonialEvent&) const = default;
};

struct TestimonialInitialState {
    bool operator==(const TestimonialInitialState&) const = default;
};
struct TestimonialLoading {
    bool operator==(const TestimonialLoading&) const = default;
};
struct TestimonialSubmittedState {
    bool operator==(const TestimonialSubmittedState&) const = default;
};
struct TestimonialFailedState {
    QString message;
    bool operator==(const TestimonialFailedState&) const = default;
};

using TestimonialState = std::variant<TestimonialInitialState, TestimonialLoading, TestimonialSubmittedState,
                                      TestimonialFailedState>;

// Posts the student's review; a refusal in the reply's envelope counts as a failure.
class TestimonialBloc : public platform::Bloc<AddTestimonialEvent, TestimonialState> {
public:
    // `network` must outlive the state machine.
    explicit TestimonialBloc(NetworkHelper& network);

    // The rating as it is sent: a whole number with one decimal ("4.0"), else as it is ("4.5").
    static QString ratingText(double rating);

private:
    static QCoro::Task<> submit(NetworkHelper* network, AddTestimonialEvent event, Emit emit);

    NetworkHelper& m_network;
};

}  // namespace app
