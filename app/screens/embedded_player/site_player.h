#pragma once

#include <QString>
#include <QWidget>

namespace app {

class PlayerWebView;

// The video site's embed player in a page view: the site's own controls, captions in English,
// paused whenever its screen is left (and not resumed on return).
class SitePlayer : public QWidget {
    Q_OBJECT

public:
    struct Settings {
        bool controlsAtStart = true;
        bool forceHd = false;
        bool operator==(const Settings&) const = default;
    };
    SitePlayer(QString videoId, Settings settings, QWidget* parent = nullptr);

    // The embed address of `videoId` with the player's parameters for `settings`.
    static QString embedAddress(const QString& base, const QString& videoId, const Settings& settings);
    // The id in a link of the site (the link itself when there is none), for recorded videos.
    static QString getYouTubeVideoId(const QString& link);

    PlayerWebView* webView() const { return m_webView; }
    const QString& videoId() const { return m_videoId; }
    void pause();
    // 16:9, or on a tablet the screen's own shape within two bands.
    static double landscapeAspectRatio();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    QString m_videoId;
    PlayerWebView* m_webView = nullptr;
};

}  // namespace app
