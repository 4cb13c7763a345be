#include "app/screens/community/testimonials.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "app/helpers/app_colors.h"
#include "app/helpers/page_route.h"
#include "app/helpers/style_helper.h"
#include "app/screens/community/testimonial_card.h"
#include "app/screens/community/write_testimonial.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/bloc_provider.h"

namespace app {

Testimonials::Testimonials(QWidget* parent) : QWidget(parent) {
    setObjectName(u"Testimonials"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    const ConfigurationHandle config = LocalRepo::getConfiguration();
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
        connect(add, &QPushButton::clicked, this, [this] { moveTo(this, new WriteTestimonial); });
        header->addWidget(add);
        column->addLayout(header);
    }
    m_carousel = new QStackedWidget;
    m_carousel->setObjectName(u"testimonialCarousel"_qs);
    m_carousel->hide();
    column->addSpacing(20);
    column->addWidget(m_carousel);
    m_timer = new QTimer(this);
    m_timer->setInterval(4000);
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (m_carousel->count() > 1)
            m_carousel->setCurrentIndex((m_carousel->currentIndex() + 1) % m_carousel->count());
    });
    try {
        m_bloc = platform::BlocProvider::lookup<DashboardBloc>(this);
    } catch (const std::logic_error&) {
        return;  // outside the app's root: nothing to draw
    }
    if (const auto* loaded = std::get_if<TestimonialsLoaded>(&m_bloc->state()))
        showTestimonials(loaded->testimonials);
    m_subscription = m_bloc->listen([this](const DashboardState& state) {
        if (const auto* loaded = std::get_if<TestimonialsLoaded>(&state))
            showTestimonials(loaded->testimonials);
    });
}

void Testimonials::showTestimonials(const std::vector<TestimonialData>& testimonials) {
    while (m_carousel->count() > 0) {
        QWidget* card = m_carousel->widget(0);
        m_carousel->removeWidget(card);
        card->deleteLater();
    }
    for (const TestimonialData& testimonial : testimonials)
        m_carousel->addWidget(new TestimonialCard(testimonial));
    const bool landscape = window() && window()->width() > window()->height();
    m_carousel->setFixedHeight(landscape ? 300 : 210);
    m_carousel->setVisible(!testimonials.empty());
    if (testimonials.size() > 1)
        m_timer->start();
    else
        m_timer->stop();
}

}  // namespace app
