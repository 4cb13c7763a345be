#pragma once

#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>
#include <vector>

namespace app {

// Cards in a row that runs without end: the card in view takes `viewportFraction` of the width
// (the cards in view share it), centred, with its neighbours showing at the sides, and every `intervalMs` the
// row slides on by one card over `slideMs`, the first card following the last. The timer runs only while the
// page that holds the carousel is the top route and its window is shown, so a covered page
// costs nothing. Its height follows `height`, asked again when the window turns between
// landscape and portrait.
class Carousel : public QWidget {
    Q_OBJECT

public:
    struct Params {
        double viewportFraction = 1.0;
        // Cards wider than this share the view: as many side by side as the kit's card grid gives
        // for the width (one on a phone), so a desktop shows several, each of a card's width.
        // 0: one card in view at any width.
        int maxCardWidth = 0;
        int intervalMs = 4000;
        int slideMs = 800;
        // The height for a width and the window's orientation.
        std::function<int(int width, bool landscape)> height;
    };

    explicit Carousel(Params params, QWidget* parent = nullptr);

    // Takes `cards` over in place of the ones shown, and starts again at the first.
    void setCards(std::vector<QWidget*> cards);
    const std::vector<QWidget*>& cards() const { return m_cards; }
    int currentIndex() const { return m_index; }
    QTimer& autoplayTimer() { return m_timer; }
    bool autoplays() const { return m_timer.isActive(); }
    // The next card, sliding; the first follows the last.
    void next();
    // The card before, sliding back; the last comes before the first.
    void previous();
    bool isSliding() const { return m_slide.state() == QAbstractAnimation::Running; }
    // A held carousel does not move on by itself (a card under a pressed pointer, say).
    void setHeld(bool held);

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

Q_SIGNALS:
    // The card in view changed (at the start of its slide).
    void currentChanged(int index);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeCards();
    // The cards side by side in the view.
    int cardsInView() const;
    void updateAutoplay();
    bool isLandscape() const;
    bool isUncovered() const;

    Params m_params;
    std::vector<QWidget*> m_cards;
    int m_index = 0;
    double m_position = 0;  // in cards; slides between whole numbers
    bool m_held = false;
    QTimer m_timer;
    QVariantAnimation m_slide;
    QPointer<QWidget> m_watchedWindow;
    QMetaObject::Connection m_stackConnection;
};

}  // namespace app
