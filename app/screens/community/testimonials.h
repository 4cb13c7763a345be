#pragma once

#include <QWidget>
#include <memory>

#include "app/blocs/dashboard/dashboard_bloc.h"
#include "platform/bloc/subscription.h"

namespace app {

class Carousel;

// Home's reviews: a heading with the button that opens the review form (when the server turns
// it on), over a carousel of the approved reviews home loaded, each card 95 % of the width, sliding on
// every 4 seconds.
class Testimonials : public QWidget {
    Q_OBJECT

public:
    explicit Testimonials(QWidget* parent = nullptr);

    Carousel* carousel() const { return m_carousel; }

private:
    void showTestimonials(const std::vector<TestimonialData>& testimonials);

    std::shared_ptr<DashboardBloc> m_bloc;
    platform::Subscription m_subscription;
    Carousel* m_carousel = nullptr;
};

}  // namespace app
