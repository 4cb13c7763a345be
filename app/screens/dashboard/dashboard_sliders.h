#pragma once

#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>
#include <memory>
#include <vector>

#include "app/blocs/dashboard/dashboard_bloc.h"
#include "platform/bloc/subscription.h"

namespace app {

class SliderCard;

// The banner carousel: one banner per view, looping without end, moving on every 4 s over
// 800 ms. Its timer runs only while the page that holds it is the top route, the window is
// shown and no banner is pressed, so a covered dashboard costs nothing. 300 high in landscape,
// 16:9 in portrait.
class DashboardSliders : public QWidget {
    Q_OBJECT

public:
    static constexpr int kAutoplayMs = 4000;
    static constexpr int kAnimationMs = 800;
    static constexpr int kLandscapeHeight = 300;

    // `bloc` defaults to the root's.
    explicit DashboardSliders(std::shared_ptr<DashboardBloc> bloc = nullptr, QWidget* parent = nullptr);

    const std::vector<SliderCard*>& cards() const { return m_cards; }
    int currentIndex() const { return m_index; }
    QTimer& autoplayTimer() { return m_timer; }
    bool autoplays() const { return m_timer.isActive(); }
    // The next banner, animated; the first follows the last.
    void next();

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void showBanners(const SliderLoaded& loaded);
    void placeCards();
    void updateAutoplay();
    bool isLandscape() const;
    bool isUncovered() const;

    std::shared_ptr<DashboardBloc> m_bloc;
    platform::Subscription m_subscription;
    std::vector<SliderCard*> m_cards;
    int m_index = 0;
    double m_position = 0;  // in banners; animates between whole numbers
    bool m_pressed = false;
    QTimer m_timer;
    QVariantAnimation m_animation;
    QPointer<QWidget> m_watchedWindow;
    QMetaObject::Connection m_stackConnection;
};

}  // namespace app
