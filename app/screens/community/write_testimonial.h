#pragma once

#include <QWidget>
#include <memory>

#include "app/blocs/community/testimonial_bloc.h"
#include "platform/bloc/subscription.h"

class QPlainTextEdit;

namespace app {

class RatingBar;

// The review form: whole stars and a text. A refused review keeps what was typed.
class WriteTestimonial : public QWidget {
    Q_OBJECT

public:
    explicit WriteTestimonial(QWidget* parent = nullptr);

    RatingBar* ratingBar() const { return m_stars; }
    QPlainTextEdit* reviewBox() const { return m_review; }
    double rating() const { return m_rating; }
    void post();

private:
    void apply(const TestimonialState& state);

    std::shared_ptr<TestimonialBloc> m_bloc;
    platform::Subscription m_subscription;
    RatingBar* m_stars = nullptr;
    QPlainTextEdit* m_review = nullptr;
    double m_rating = 0;
};

}  // namespace app
