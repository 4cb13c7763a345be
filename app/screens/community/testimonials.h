#pragma once

#include <QWidget>
#include <memory>

#include "app/blocs/dashboard/dashboard_bloc.h"
#include "platform/bloc/subscription.h"

class QStackedWidget;
class QTimer;

namespace app {

// Home's reviews: a heading with the button that opens the review form (when the server turns
// it on), over a carousel of the approved reviews home loaded, moving on every 4 seconds.
class Testimonials : public QWidget {
    Q_OBJECT

public:
    explicit Testimonials(QWidget* parent = nullptr);

    QStackedWidget* carousel() const { return m_carousel; }

private:
    void showTestimonials(const std::vector<TestimonialData>& testimonials);

    std::shared_ptr<DashboardBloc> m_bloc;
    platform::Subscription m_subscription;
    QStackedWidget* m_carousel = nullptr;
    QTimer* m_timer = nullptr;
};

}  // namespace app
