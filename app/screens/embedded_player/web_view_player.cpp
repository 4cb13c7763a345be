/*
 * Shows the page at an item's url in a web view, behind the same view limit gate as the recorded
 * player. The constructor starts loading at once, but the view is placed on screen only when the
 * gate calls showPage. The time of opening is kept, and the destructor reports the seconds since
 * then as watch time. An empty url skips all of this: the screen shows a message and closes
 * itself.
 */
#include "app/screens/embedded_player/web_view_player.h"

#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/blocs/player/recorded_player_bloc.h"
#include "app/helpers/ui_helper.h"
#include "app/base/timer_seam.h"
#include "app/screens/embedded_player/aspect_stack.h"
#include "app/screens/embedded_player/player_web_view.h"
#include "app/screens/embedded_player/screen_type.h"
#include "app/screens/embedded_player/view_limit_gate.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/ui/navigator.h"

namespace app {

WebViewPlayer::WebViewPlayer(Params params, QWidget* parent)
    : QWidget(parent), m_params(std::move(params)), m_startTime(TimerSeam::now()) {
    setObjectName(u"WebViewPlayer"_qs);
    m_bloc = platform::BlocProvider::lookup<RecordedPlayerBloc>(this);
    m_frame = PlayerPage::build(this);

    const QString url = QString::fromStdString(m_params.videoModel.url.value_or(""));
    if (url.isEmpty()) {
        QPointer<WebViewPlayer> self(this);
        // Once it is on the route stack, so the pop takes this screen.
        QTimer::singleShot(0, this, [self] {
            if (!self) return;
            UIHelper::showMessage(self, u"Url is empty"_qs);
            if (auto* navigator = platform::Navigator::of(self)) navigator->pop();
        });
        return;
    }
    // The view has no parent until showPage places it. Loading starts before the gate has
    // answered, so the page may be ready by the time it is shown.
    m_webView = new PlayerWebView;
    // The page is asked for as it is, without a Referer.
    m_webView->load(url, std::nullopt);

    const VideoPlayerModel& model = m_params.videoModel;
    ViewLimitGate::Video video{model.courseId, model.id.value_or(""), model.ytFlag,
                               m_params.folderWiseCourse};
    QPointer<WebViewPlayer> self(this);
    // The gate can call showPage before its constructor returns, so the web view must already
    // exist here.
    m_gate = std::make_unique<ViewLimitGate>(this, m_bloc, LocalRepo::getConfiguration(), std::move(video),
                                             [self](const QString& left) {
                                                 if (self) self->showPage(left);
                                             });
}

WebViewPlayer::~WebViewPlayer() {
    if (m_isLandscape) PlayerScreen::request(u"portrait up, top overlay only"_qs);
    // Without m_page the view was never placed in a parent, so it has to be deleted by hand.
    if (m_webView && !m_page) delete m_webView;
    const VideoPlayerModel& model = m_params.videoModel;
    // The report names the course and the kind, both dereferenced below, so an item lacking either
    // sends none.
    if (m_params.videoModel.url.value_or("").empty() || !model.courseId || !model.ytFlag) return;
    // Counts the time since opening, waiting for the gate included, not the position in the video.
    // Fractions are cut: 95.8 seconds are reported as "95".
    const auto watchTime =
        std::chrono::duration_cast<std::chrono::seconds>(TimerSeam::now() - m_startTime).count();
    m_bloc->add(UpdateVideoWatchTime{*model.courseId, model.id.value_or(""), *model.ytFlag,
                                     std::to_string(watchTime), "", m_params.folderWiseCourse ? "1" : "0",
                                     m_params.content, m_params.course});
}

void WebViewPlayer::showPage(const QString& timeLeft) {
    // A second call would build another page around the same web view.
    if (m_page) return;
    m_page = new QWidget(this);
    m_page->setStyleSheet(u"background: white;"_qs);
    auto* layout = new QVBoxLayout(m_page);
    layout->setContentsMargins(0, 0, 0, 0);
    m_player = new AspectStack(16.0 / 9.0, m_page);
    m_player->addLayer(m_webView);
    m_layoutButton = new QToolButton(m_player);
    m_layoutButton->setObjectName(u"layoutButton"_qs);
    m_layoutButton->setIcon(fullScreenIcon(m_layoutButton, false));
    connect(m_layoutButton, &QToolButton::clicked, this, &WebViewPlayer::changeOrientation);
    m_player->addLayer(m_layoutButton, Qt::AlignTop | Qt::AlignRight);
    layout->addWidget(m_player);
    m_details = new QWidget(m_page);
    auto* details = new QVBoxLayout(m_details);
    auto* title = new QLabel(QString::fromStdString(m_params.videoModel.title.value_or("")), m_details);
    title->setObjectName(u"webPlayerTitle"_qs);
    title->setWordWrap(true);
    details->addWidget(title);
    // Blank text, spaces included, adds no label.
    if (!timeLeft.trimmed().isEmpty()) {
        auto* left = new QLabel(u"🕒 Time Left : "_qs + timeLeft, m_details);
        left->setObjectName(u"timeLeft"_qs);
        details->addWidget(left);
    }
    details->addStretch(1);
    layout->addWidget(m_details, 1);
    m_frame.show(m_page);
}

// Uses the button, the details and the page layout unchecked, so showPage must have run; it also
// creates the button that leads here.
void WebViewPlayer::changeOrientation() {
    if (UIHelper::getOrientation(this) == Qt::Horizontal)
        PlayerScreen::request(u"portrait up, top overlay only"_qs);
    else
        PlayerScreen::request(u"landscape left, bottom overlay only"_qs);
    m_isLandscape = !m_isLandscape;
    m_layoutButton->setIcon(fullScreenIcon(m_layoutButton, m_isLandscape));
    // The same page view, now filling the screen (or back at 16:9): nothing reloads.
    m_player->setAspectRatio(m_isLandscape ? 0 : 16.0 / 9.0);
    m_details->setVisible(!m_isLandscape);
    m_frame.appBar->setVisible(!m_isLandscape);
    // In landscape the player takes the stretch and fills the height; in portrait it goes back to
    // 0 and the details take the spare room. The cast relies on showPage having given the page a
    // QVBoxLayout.
    static_cast<QVBoxLayout*>(m_page->layout())->setStretchFactor(m_player, m_isLandscape ? 1 : 0);
}

}  // namespace app
