/*
 * Hosts the native player view, keeps it at 16:9 and ends it without losing its last position.
 * While the screen is open, the widget only sizes the view and gives it focus. At closing,
 * disposeAndGetTime() detaches the view and starts readAndRelease(), which no longer needs this
 * widget: it asks for the position, deletes the view and passes the answer on.
 */
#include "app/screens/embedded_player/ts_player_view.h"

#include <chrono>
#include <memory>
#include <utility>

#include "app/base/app_host.h"
#include "app/base/timer_seam.h"
#include "app/screens/embedded_player/ts_player_controls.h"
#include "app/ui/video_player/player_keys.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/embedder/platform_view_registry.h"

namespace app {
namespace {

// How long a closed player's view waits for the native side before it goes anyway.
constexpr std::chrono::milliseconds kDisposeWait{5000};

QCoro::Task<> readAndRelease(QPointer<platform::PlatformView> view,
                             std::function<void(std::optional<double>)> done) {
    auto guard = std::make_shared<TimerSeam>();
    // Bounds only the view's life, not the wait: after 5 s the view goes, but done is still called
    // if an answer comes later, and not at all if none does.
    guard->startSingleShot(kDisposeWait, [view] {
        if (view) view->deleteLater();
    });
    std::optional<std::int64_t> viewId;
    // A negative id is not sent; the call then goes out without one.
    if (view && view->viewId() >= 0) viewId = view->viewId();
    const std::optional<double> seconds = co_await TsPlayerControls::disposeAndGetTime(viewId);
    guard->stop();
    // Null when the timer has already let the view go and it has been deleted.
    if (view) view->deleteLater();
    if (done) done(seconds);
}

}  // namespace

TsPlayerView::TsPlayerView(const TsPlayerConfig& config, QWidget* parent) : QWidget(parent) {
    setObjectName(u"TsPlayerView"_qs);
    setStyleSheet(u"background: black;"_qs);
    const platform::AppContext* context = AppHost::context();
    platform::PlatformViewRegistry* registry = context ? context->views : nullptr;
    // The program's own registry comes first, the shared instance stands in when there is none.
    m_view = new platform::PlatformView(QString::fromLatin1(kViewType),
                                        PlatformPlayerBuilder::buildCreationParams(config), this,
                                        registry ? registry : &platform::PlatformViewRegistry::instance());
    // The native player answers its own keys; focus given to its place reaches it.
    if (QWidget* native = m_view->nativeView()) m_view->setFocusProxy(native);
}

void TsPlayerView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show moves the focus; showing the screen again leaves it where it is.
    if (!std::exchange(m_shown, true) && m_view) PlayerKeys::focusWhenShown(this, m_view);
}

TsPlayerView::~TsPlayerView() = default;

void TsPlayerView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!m_view) return;
    int w = width();
    // Fits by width first, then by height if that is too tall. In a space of 800x400 the height
    // would be 450, so it becomes 400 with a width of 711, and the view starts at x = 44.
    int h = w * 9 / 16;
    if (h > height()) {
        h = height();
        w = h * 16 / 9;
    }
    // At the top of its space, as the player's layout aligns it.
    m_view->setGeometry((width() - w) / 2, 0, w, h);
}

void TsPlayerView::disposeAndGetTime(QWidget* keeper, std::function<void(std::optional<double>)> done) {
    QPointer<platform::PlatformView> view = m_view;
    if (view) {
        // Hidden before the move, so the view does not appear in keeper or as a window of its own.
        // With m_view cleared, later resize and show events leave it alone, and from here
        // readAndRelease() is in charge of deleting it.
        view->hide();
        view->setParent(keeper);
        m_view = nullptr;
    }
    platform::fireAndForget(readAndRelease(view, std::move(done)), "TsPlayerView.disposeAndGetTime");
}

}  // namespace app
