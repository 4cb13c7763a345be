/*
 * Shows one video of the site by loading its embed address into a PlayerWebView that fills the
 * widget. The constructor takes the id as given, so a caller holding a link passes it through
 * getYouTubeVideoId() first. Height follows width through landscapeAspectRatio(), and pause()
 * reaches the player by running a script in the page.
 */
#include "app/screens/embedded_player/site_player.h"

#include <QRegularExpression>
#include <QUrl>
#include <QVBoxLayout>

#include "app/flavors/flavor_config.h"
#include <QGuiApplication>
#include <QScreen>

#include "app/screens/embedded_player/screen_type.h"
#include "app/screens/embedded_player/player_web_view.h"

namespace app {

QString SitePlayer::embedAddress(const QString& base, const QString& videoId, const Settings& settings) {
    // Trailing slashes go first, so a base ending in "/" does not give "//embed/".
    QString origin = base;
    while (origin.endsWith(u'/')) origin.chop(1);
    // Plays at once, unmuted, from 0 without looping, with English captions; the page's script
    // interface stays on so the screen can pause it.
    QString address = origin + u"/embed/"_qs + QString::fromLatin1(QUrl::toPercentEncoding(videoId)) +
                      u"?autoplay=1&mute=0&controls="_qs + (settings.controlsAtStart ? u"1"_qs : u"0"_qs) +
                      u"&cc_load_policy=1&cc_lang_pref=en&start=0&loop=0&playsinline=1&enablejsapi=1"_qs;
    if (settings.forceHd) address += u"&vq=hd1080"_qs;
    return address;
}

QString SitePlayer::getYouTubeVideoId(const QString& link) {
    // Group 1 is the 11-character id: "youtu.be/abcdefghijk" gives "abcdefghijk". A bare id does
    // not match and comes back unchanged.
    static const QRegularExpression pattern(
        uR"(^(?:https?://)?(?:www\.)?(?:youtube\.com/(?:[^/\s]+/\S+/|(?:v|e|embed|live)/|\S*?[?&]v=)|youtu\.be/)([A-Za-z0-9_-]{11}))"_qs,
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(link);
    return match.hasMatch() ? match.captured(1) : link;
}

SitePlayer::SitePlayer(QString videoId, Settings settings, QWidget* parent)
    : QWidget(parent), m_videoId(std::move(videoId)) {
    setObjectName(u"SitePlayer"_qs);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_webView = new PlayerWebView(this);
    layout->addWidget(m_webView);
    m_webView->load(embedAddress(FlavorConfig::instance().videoEmbedBase, m_videoId, settings), std::nullopt);
}

// The fraction is dropped: at 16:9 a width of 1000 gives 562, not 562.5.
int SitePlayer::heightForWidth(int width) const { return static_cast<int>(width / landscapeAspectRatio()); }

double SitePlayer::landscapeAspectRatio() {
    if (PlayerScreen::type() != ScreenType::tablet) return 16.0 / 9.0;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return 16.0 / 9.0;
    const QSize size = screen->size();
    // Longer side over shorter, so turning the tablet does not change the result; the inner max
    // keeps the divisor above zero. A 1024x768 screen (1.33) takes 1.345, 1280x800 (1.6) takes
    // 1.515, and 1920x1080 (1.78) keeps its own ratio.
    const double ratio =
        double(std::max(size.width(), size.height())) / std::max(1, std::min(size.width(), size.height()));
    if (ratio < 1.4) return 1.345;
    if (ratio > 1.4 && ratio < 1.77) return 1.515;
    return ratio;
}

void SitePlayer::pause() {
    // Does nothing while the page has no video element yet. The callback is empty because no
    // answer is needed.
    m_webView->evaluate(u"(function(){var v=document.querySelector('video');if(v){v.pause();}})()"_qs, {});
}

}  // namespace app
