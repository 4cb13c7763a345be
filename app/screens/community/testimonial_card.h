#pragma once

#include <QWidget>

#include "app/models/testimonial_data.h"

namespace app {

class RatingBar;

// One approved review: the student's picture or initial, the name, the stars and the review.
class TestimonialCard : public QWidget {
    Q_OBJECT

public:
    explicit TestimonialCard(TestimonialData testimonial, QWidget* parent = nullptr);

    RatingBar* stars() const { return m_stars; }
    // The stars a "rating" text shows: its number, 0 when it is none.
    static double ratingOf(const std::string& rating);

private:
    RatingBar* m_stars = nullptr;
};

}  // namespace app
