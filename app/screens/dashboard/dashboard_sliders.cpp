#include "app/screens/dashboard/dashboard_sliders.h"

#include <QEasingCurve>
#include <QEvent>
#include <QMouseEvent>
#include <cmath>

#include "app/screens/dashboard/slider_card.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/ui/navigator.h"
#include "platform/ui/pressable.h"

namespace app {
namespace {

// The standard fast-out, slow-in curve: a cubic Bézier through (0.4, 0) and (0.2, 1).
QEasingCurve fastOutSlowIn() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.4, 0.0), QPointF(0.2, 1.0), QPointF(1.0, 1.0));
    return curve;
}

}  // namespace

DashboardSliders::DashboardSliders(std::shared_ptr<DashboardBloc> bloc, QWidget* parent)
    : QWidget(parent), m_bloc(std::move(bloc)) {
    setObjectName(QStringLiteral("DashboardSliders"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    if (!m_bloc) m_bloc = platform::BlocProvider::lookup<DashboardBloc>(this);
    // The keyboard opens the banner in view; Left and Right move on from it as from any card.
    platform::Pressable::attach(this, [this] {
        if (!m_cards.empty()) m_cards[static_cast<std::size_t>(m_index)]->open();
    });
    m_timer.setInterval(kAutoplayMs);
    connect(&m_timer, &QTimer::timeout, this, &DashboardSliders::next);
    m_animation.setDuration(kAnimationMs);
    m_animation.setEasingCurve(fastOutSlowIn());
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_position = value.toDouble();
        placeCards();
    });
    connect(&m_animation, &QVariantAnimation::finished, this, [this] {
        m_position = m_index;
        placeCards();
    });
    // Only a new banner list rebuilds the carousel; other dashboard states leave it as it is.
    m_subscription = m_bloc->listen([this](const DashboardState& state) {
        if (const auto* loaded = std::get_if<SliderLoaded>(&state)) showBanners(*loaded);
    });
    if (const auto* loaded = std::get_if<SliderLoaded>(&m_bloc->state())) showBanners(*loaded);
}

void DashboardSliders::showBanners(const SliderLoaded& loaded) {
    m_animation.stop();
    for (SliderCard* card : m_cards) card->deleteLater();
    m_cards.clear();
    for (const SliderData& banner : loaded.banners) {
        auto* card = new SliderCard(banner, this);
        card->setAttribute(Qt::WA_TransparentForMouseEvents);  // the carousel takes the taps
        card->show();
        m_cards.push_back(card);
    }
    m_index = 0;
    m_position = 0;
    updateGeometry();
    placeCards();
    updateAutoplay();
}

void DashboardSliders::next() {
    const int count = static_cast<int>(m_cards.size());
    if (count < 2) return;
    m_animation.stop();
    const double from = m_position;
    m_index = (m_index + 1) % count;
    // Going on from the last banner to the first keeps moving forward.
    double to = m_index;
    if (to < from) to += count;
    m_animation.setStartValue(from);
    m_animation.setEndValue(to);
    m_animation.start();
}

void DashboardSliders::placeCards() {
    const int count = static_cast<int>(m_cards.size());
    if (count == 0) return;
    const int w = width();
    for (int i = 0; i < count; ++i) {
        // Each card's distance from the view in banners, wrapped into [-1, count - 1).
        double offset = std::fmod(i - m_position, static_cast<double>(count));
        if (offset < -1) offset += count;
        if (offset >= count - 1 && count > 1) offset -= count;
        m_cards[static_cast<std::size_t>(i)]->setGeometry(static_cast<int>(std::lround(offset * w)), 0, w,
                                                          height());
    }
}

bool DashboardSliders::isLandscape() const {
    const QWidget* top = window();
    return top && top->width() > top->height();
}

int DashboardSliders::heightForWidth(int width) const {
    if (m_cards.empty()) return 0;
    if (isLandscape()) return kLandscapeHeight;
    return width * 9 / 16;
}

QSize DashboardSliders::sizeHint() const {
    const int w = width() > 0 ? width() : 360;
    return {w, heightForWidth(w)};
}

bool DashboardSliders::isUncovered() const {
    if (!isVisible()) return false;
    const QWidget* top = window();
    if (!top || top->isMinimized() || !top->isVisible()) return false;
    platform::Navigator* navigator = platform::Navigator::of(this);
    if (!navigator) return true;
    // The page that holds the carousel is the ancestor the navigator placed.
    for (const QWidget* page = this; page; page = page->parentWidget())
        if (navigator->contains(page)) return navigator->topRoute() == page;
    return true;
}

void DashboardSliders::updateAutoplay() {
    const bool run = m_cards.size() > 1 && !m_pressed && isUncovered();
    if (run && !m_timer.isActive()) m_timer.start();
    if (!run) m_timer.stop();
}

bool DashboardSliders::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange: {
            // Follow the window's visibility and the route stack of the navigator above.
            QWidget* top = window();
            if (m_watchedWindow != top) {
                if (m_watchedWindow) m_watchedWindow->removeEventFilter(this);
                m_watchedWindow = top;
                if (top && top != this) top->installEventFilter(this);
            }
            disconnect(m_stackConnection);
            if (platform::Navigator* navigator = platform::Navigator::of(this))
                m_stackConnection = connect(navigator, &platform::Navigator::stackChanged, this,
                                            &DashboardSliders::updateAutoplay);
            QTimer::singleShot(0, this, &DashboardSliders::updateAutoplay);
            break;
        }
        default:
            break;
    }
    return QWidget::event(event);
}

bool DashboardSliders::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_watchedWindow &&
        (event->type() == QEvent::Show || event->type() == QEvent::Hide ||
         event->type() == QEvent::WindowStateChange || event->type() == QEvent::Resize)) {
        if (event->type() == QEvent::Resize) updateGeometry();
        QTimer::singleShot(0, this, &DashboardSliders::updateAutoplay);
    }
    return QWidget::eventFilter(watched, event);
}

void DashboardSliders::mousePressEvent(QMouseEvent* event) {
    m_pressed = true;
    updateAutoplay();
    event->accept();
}

void DashboardSliders::mouseReleaseEvent(QMouseEvent* event) {
    m_pressed = false;
    updateAutoplay();
    if (rect().contains(event->position().toPoint()) && !m_cards.empty() &&
        m_animation.state() != QAbstractAnimation::Running)
        m_cards[static_cast<std::size_t>(m_index)]->open();
    event->accept();
}

void DashboardSliders::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeCards();
}

}  // namespace app
