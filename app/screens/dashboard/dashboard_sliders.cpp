#include "app/screens/dashboard/dashboard_sliders.h"

#include <QMouseEvent>

#include "app/screens/dashboard/slider_card.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/ui/pressable.h"

namespace app {

DashboardSliders::DashboardSliders(std::shared_ptr<DashboardBloc> bloc, QWidget* parent)
    : Carousel(
          {.viewportFraction = 1.0,
           .intervalMs = kAutoplayMs,
           .slideMs = kAnimationMs,
           .height = [](int width, bool landscape) { return landscape ? kLandscapeHeight : width * 9 / 16; }},
          parent),
      m_bloc(std::move(bloc)) {
    setObjectName(QStringLiteral("DashboardSliders"));
    if (!m_bloc) m_bloc = platform::BlocProvider::lookup<DashboardBloc>(this);
    // The keyboard opens the banner in view; Left and Right move on from it as from any card.
    platform::Pressable::attach(this, [this] { openCurrent(); });
    // Only a new banner list rebuilds the carousel; other dashboard states leave it as it is.
    m_subscription = m_bloc->listen([this](const DashboardState& state) {
        if (const auto* loaded = std::get_if<SliderLoaded>(&state)) showBanners(*loaded);
    });
    if (const auto* loaded = std::get_if<SliderLoaded>(&m_bloc->state())) showBanners(*loaded);
}

void DashboardSliders::showBanners(const SliderLoaded& loaded) {
    std::vector<QWidget*> cards;
    for (const SliderData& banner : loaded.banners) {
        auto* card = new SliderCard(banner, this);
        card->setAttribute(Qt::WA_TransparentForMouseEvents);  // the carousel takes the taps
        cards.push_back(card);
    }
    setCards(std::move(cards));
}

void DashboardSliders::openCurrent() {
    if (cards().empty()) return;
    static_cast<SliderCard*>(cards()[static_cast<std::size_t>(currentIndex())])->open();
}

void DashboardSliders::mousePressEvent(QMouseEvent* event) {
    setHeld(true);
    event->accept();
}

void DashboardSliders::mouseReleaseEvent(QMouseEvent* event) {
    setHeld(false);
    if (rect().contains(event->position().toPoint()) && !isSliding()) openCurrent();
    event->accept();
}

}  // namespace app
