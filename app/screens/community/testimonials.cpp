/*
 * Shows the reviews held by the DashboardBloc in a carousel that stays hidden while there are
 * none. The constructor builds all its widgets first and looks for the bloc last, so without a
 * bloc it still leaves a valid, hidden carousel behind. Reviews come in by two ways, the bloc's
 * present state and its later states, and both end in showTestimonials.
 */
#include "app/screens/community/testimonials.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/helpers/app_colors.h"
#include "app/helpers/style_helper.h"
#include "app/screens/community/testimonial_card.h"
#include "app/screens/community/write_testimonial.h"
#include "app/storage/local_repo.h"
#include "app/ui/carousel.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/ui/responsive.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/community_routes.h"

namespace app {

Testimonials::Testimonials(QWidget* parent) : QWidget(parent) {
    setObjectName(u"Testimonials"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    const ConfigurationHandle config = LocalRepo::getConfiguration();
    // With no configuration the heading and its button are left out. The carousel below does not
    // depend on this switch.
    if (config && config->basic.TESTIMONIAL_DISPLAY == "1") {
        auto* header = new QHBoxLayout;
        auto* heading = new QLabel(u"Testimonials"_qs);
        heading->setStyleSheet(StyleHelper::mainHeadingStyle().css());
        header->addWidget(heading);
        header->addStretch(1);
        auto* add = new QPushButton(u"+"_qs);
        add->setObjectName(u"writeTestimonialButton"_qs);
        add->setAccessibleName(u"Write a review"_qs);
        add->setFixedSize(30, 30);
        add->setStyleSheet(QStringLiteral("background:%1;color:white;border-radius:15px;")
                               .arg(AppColors::primaryColor().name()));
        connect(add, &QPushButton::clicked, this, [this] { navigate(this, WriteTestimonialRoute{}); });
        header->addWidget(add);
        column->addLayout(header);
    }
    m_carousel = new Carousel({.viewportFraction = 0.95,
                               .maxCardWidth = platform::Responsive::kMaxCardWidth,
                               .intervalMs = 4000,
                               .slideMs = 800,
                               .height = [](int, bool landscape) { return landscape ? 300 : 210; }});
    m_carousel->setObjectName(u"testimonialCarousel"_qs);
    // Hidden until showTestimonials gets at least one review.
    m_carousel->hide();
    column->addSpacing(20);
    column->addWidget(m_carousel);
    try {
        m_bloc = platform::BlocProvider::lookup<DashboardBloc>(this);
    } catch (const std::logic_error&) {
        return;  // outside the app's root: nothing to draw
    }
    // The reviews may have been loaded before this widget was made, so the present state is read
    // as well as the later ones.
    if (const auto* loaded = std::get_if<TestimonialsLoaded>(&m_bloc->state()))
        showTestimonials(loaded->testimonials);
    m_subscription = m_bloc->listen([this](const DashboardState& state) {
        // A state of another kind leaves the cards as they are.
        if (const auto* loaded = std::get_if<TestimonialsLoaded>(&state))
            showTestimonials(loaded->testimonials);
    });
}

// Makes one new card for each review on every call, rather than updating the old ones; an empty
// list hides the carousel again.
void Testimonials::showTestimonials(const std::vector<TestimonialData>& testimonials) {
    std::vector<QWidget*> cards;
    for (const TestimonialData& testimonial : testimonials) cards.push_back(new TestimonialCard(testimonial));
    m_carousel->setCards(std::move(cards));
    m_carousel->setVisible(!testimonials.empty());
}

}  // namespace app
