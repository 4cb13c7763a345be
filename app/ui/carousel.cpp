/*
 * Shows cards side by side and slides them round as an endless ring, by timer or through next()
 * and previous(). `m_index` is the card a slide is heading for, while `m_position` is the
 * fractional place shown now; the animation moves the position and placeCards() turns it into
 * geometry. updateAutoplay() alone starts and stops the timer, from the number of cards, the hold
 * and whether the carousel can be seen.
 */
#include "app/ui/carousel.h"

#include <QEasingCurve>
#include <QEvent>
#include <cmath>

#include "platform/ui/navigator.h"
#include "platform/ui/responsive.h"

namespace app {
namespace carousel {

// The standard fast-out, slow-in curve: a cubic Bézier through (0.4, 0) and (0.2, 1).
QEasingCurve fastOutSlowIn() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.4, 0.0), QPointF(0.2, 1.0), QPointF(1.0, 1.0));
    return curve;
}

}  // namespace carousel

Carousel::Carousel(Params params, QWidget* parent) : QWidget(parent), m_params(std::move(params)) {
    setObjectName(u"Carousel"_qs);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_timer.setInterval(m_params.intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &Carousel::next);
    m_slide.setDuration(m_params.slideMs);
    m_slide.setEasingCurve(carousel::fastOutSlowIn());
    connect(&m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_position = value.toDouble();
        placeCards();
    });
    connect(&m_slide, &QVariantAnimation::finished, this, [this] {
        // A slide past the end finishes at the card count, say 5 of five cards; taking the index
        // folds that back to 0, which looks the same.
        m_position = m_index;
        placeCards();
    });
}

void Carousel::setCards(std::vector<QWidget*> cards) {
    // A slide still running would overwrite the position reset below.
    m_slide.stop();
    // The carousel owns its cards and deletes the old ones, so the new list must not contain any
    // of them.
    for (QWidget* card : m_cards) card->deleteLater();
    m_cards = std::move(cards);
    for (QWidget* card : m_cards) {
        card->setParent(this);
        card->show();
    }
    m_index = 0;
    m_position = 0;
    updateGeometry();
    placeCards();
    updateAutoplay();
}

int Carousel::cardsInView() const {
    if (m_params.maxCardWidth <= 0) return 1;
    const int span = static_cast<int>(std::lround(width() * m_params.viewportFraction));
    return platform::Responsive::instance().gridColumns(span, m_params.maxCardWidth);
}

void Carousel::next() {
    const int count = static_cast<int>(m_cards.size());
    // When all cards fit in the view there is nothing to slide to.
    if (count < 2 || count <= cardsInView()) return;
    m_slide.stop();
    // An interrupted slide leaves a fractional position; starting from it avoids a jump.
    const double from = m_position;
    m_index = (m_index + 1) % count;
    // Going on from the last card to the first keeps moving forward.
    double to = m_index;
    // With five cards, going from 4 to 0 becomes 4 to 5.
    if (to < from) to += count;
    m_slide.setStartValue(from);
    m_slide.setEndValue(to);
    m_slide.start();
    // Announced as the slide begins, not when it ends.
    Q_EMIT currentChanged(m_index);
}

void Carousel::previous() {
    const int count = static_cast<int>(m_cards.size());
    if (count < 2 || count <= cardsInView()) return;
    m_slide.stop();
    const double from = m_position;
    // Adding the count first keeps the remainder from going negative at index 0.
    m_index = (m_index + count - 1) % count;
    // Going back from the first card to the last keeps moving backward.
    double to = m_index;
    // With five cards, going from 0 to 4 becomes 0 to -1.
    if (to > from) to -= count;
    m_slide.setStartValue(from);
    m_slide.setEndValue(to);
    m_slide.start();
    Q_EMIT currentChanged(m_index);
}

void Carousel::placeCards() {
    const int count = static_cast<int>(m_cards.size());
    if (count == 0) return;
    const int shown = cardsInView();
    const int span = static_cast<int>(std::lround(width() * m_params.viewportFraction));
    const int cardWidth = span / shown;
    // Centres the cards: at width 1000, a fraction of 0.8 and two in view, each is 400 wide and
    // the first starts at 100.
    const int left = (width() - cardWidth * shown) / 2;
    for (int i = 0; i < count; ++i) {
        // Each card's distance from the first in view, in cards, wrapped into [-1, count - 1);
        // when all of them fit in the view they stand in order and never move.
        double offset = std::fmod(i - m_position, static_cast<double>(count));
        if (count <= shown) {
            if (offset < 0) offset += count;
        } else {
            // Halfway from the last of five cards to the first, at position 4.5, card 4 has offset
            // -0.5 and leaves on the left, while card 0 goes from -4.5 to 0.5 and enters on the
            // right.
            if (offset < -1) offset += count;
            // Sliding backward at position -0.5, card 4 of five has 4.5 and becomes -0.5, so it
            // enters from the left.
            if (offset >= count - 1 && count > 1) offset -= count;
        }
        m_cards[static_cast<std::size_t>(i)]->setGeometry(
            left + static_cast<int>(std::lround(offset * cardWidth)), 0, cardWidth, height());
    }
}

bool Carousel::isLandscape() const {
    const QWidget* top = window();
    // The window's shape decides, not the carousel's; a square window counts as portrait.
    return top && top->width() > top->height();
}

int Carousel::heightForWidth(int width) const {
    if (m_cards.empty()) return 0;
    // Without a height function the cards are 16:9, so a width of 360 gives 202.
    return m_params.height ? m_params.height(width, isLandscape()) : width * 9 / 16;
}

QSize Carousel::sizeHint() const {
    const int w = width() > 0 ? width() : 360;
    return {w, heightForWidth(w)};
}

bool Carousel::isUncovered() const {
    if (!isVisible()) return false;
    const QWidget* top = window();
    if (!top || top->isMinimized() || !top->isVisible()) return false;
    platform::Navigator* navigator = platform::Navigator::of(this);
    // Outside a navigator no page can cover the carousel, so the window's visibility is enough.
    if (!navigator) return true;
    // The page that holds the carousel is the ancestor the navigator placed.
    for (const QWidget* page = this; page; page = page->parentWidget())
        if (navigator->contains(page)) return navigator->topRoute() == page;
    return true;
}

void Carousel::setHeld(bool held) {
    m_held = held;
    updateAutoplay();
}

void Carousel::updateAutoplay() {
    const bool run = m_cards.size() > 1 && !m_held && isUncovered();
    // Restarting an active timer would begin its interval anew, and frequent calls could put off
    // the next slide again and again.
    if (run && !m_timer.isActive()) m_timer.start();
    if (!run) m_timer.stop();
}

bool Carousel::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ParentChange: {
            // Follow the window's visibility and the route stack of the navigator above.
            QWidget* top = window();
            if (m_watchedWindow != top) {
                // After a move to another window, the old one must no longer report here.
                if (m_watchedWindow) m_watchedWindow->removeEventFilter(this);
                m_watchedWindow = top;
                if (top && top != this) top->installEventFilter(this);
            }
            // Without this, each show would add one more connection to the same navigator.
            disconnect(m_stackConnection);
            if (platform::Navigator* navigator = platform::Navigator::of(this))
                m_stackConnection =
                    connect(navigator, &platform::Navigator::stackChanged, this, &Carousel::updateAutoplay);
            // Put off to the next turn of the event loop, when the show, hide or move has been
            // carried through.
            QTimer::singleShot(0, this, &Carousel::updateAutoplay);
            break;
        }
        default:
            break;
    }
    return QWidget::event(event);
}

bool Carousel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_watchedWindow &&
        (event->type() == QEvent::Show || event->type() == QEvent::Hide ||
         event->type() == QEvent::WindowStateChange || event->type() == QEvent::Resize)) {
        // A turn of the window may change the height.
        if (event->type() == QEvent::Resize) updateGeometry();
        QTimer::singleShot(0, this, &Carousel::updateAutoplay);
    }
    return QWidget::eventFilter(watched, event);
}

void Carousel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // No layout manages the cards, so a new size must be applied by hand; a slide under way keeps
    // its position.
    placeCards();
}

}  // namespace app
