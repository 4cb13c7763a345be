#pragma once

#include <memory>

#include "app/blocs/dashboard/dashboard_bloc.h"
#include "app/ui/carousel.h"
#include "platform/bloc/subscription.h"

namespace app {

// The banner carousel: one banner per view, looping without end, moving on every 4 s over
// 800 ms. It moves only while the page that holds it is the top route, the window is shown and
// no banner is pressed, so a covered dashboard costs nothing. 300 high in landscape, 16:9 in
// portrait. A tap (or Return on it) opens the banner in view.
class DashboardSliders : public Carousel {
    Q_OBJECT

public:
    static constexpr int kAutoplayMs = 4000;
    static constexpr int kAnimationMs = 800;
    static constexpr int kLandscapeHeight = 300;

    // `bloc` defaults to the root's.
    explicit DashboardSliders(std::shared_ptr<DashboardBloc> bloc = nullptr, QWidget* parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showBanners(const SliderLoaded& loaded);
    void openCurrent();

    std::shared_ptr<DashboardBloc> m_bloc;
    platform::Subscription m_subscription;
};

}  // namespace app
