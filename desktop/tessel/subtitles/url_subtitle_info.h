#pragma once

#include "desktop/tessel/subtitles/subtitle_info.h"
#include "desktop/tessel/subtitles/ts_subtitle.h"

#include <QString>
#include <QUrl>
#include <QVariantMap>
#include <memory>
#include <optional>

namespace tessel {

// A subtitle file at a URL (local, beside the video, cached or found online). It loads its parts
// when it is first enabled; a remote URL without a name is downloaded at once, and the info then
// takes the server's file name. Main thread: loading and parsing run on worker threads, and their
// results are assigned here.
class URLSubtitleInfo : public TSSubtitle,
                        public SubtitleInfo,
                        public std::enable_shared_from_this<URLSubtitleInfo> {
public:
    // At most this many downloads at construction run at once; an info made beyond it fetches its
    // file when it is enabled instead, so that one search answer cannot start any number.
    static constexpr int kMaxAutomaticDownloads = 8;

    static std::shared_ptr<URLSubtitleInfo> make(QString subtitleID, QString name, QUrl url,
                                                 std::optional<QString> userAgent = std::nullopt);
    // Key: the URL's text; name: its last path component.
    static std::shared_ptr<URLSubtitleInfo> make(const QUrl& url);

    QString subtitleID() const override { return m_subtitleID; }
    QString name() const override { return m_name; }
    double delay() const override { return m_delay; }
    void setDelay(double delay) override { m_delay = delay; }
    bool isEnabled() const override { return m_isEnabled; }
    // Enabling an info without parts loads them (one load at a time).
    void setEnabled(bool enabled) override;
    std::vector<SubtitlePartPtr> search(double time) const override { return TSSubtitle::search(time); }

    const QUrl& downloadURL() const { return m_downloadURL; }
    const std::optional<QString>& userAgent() const { return m_userAgent; }
    std::optional<QString> comment;
    std::optional<QVariantMap> userInfo;

    // True while a load or the construction download runs (for callers that wait on it).
    bool isBusy() const { return m_loading || m_downloading; }

private:
    URLSubtitleInfo(QString subtitleID, QString name, QUrl url, std::optional<QString> userAgent);
    QCoro::Task<> downloadNow();
    QCoro::Task<> load();

    QString m_subtitleID;
    QString m_name;
    QUrl m_downloadURL;
    std::optional<QString> m_userAgent;
    double m_delay = 0;
    bool m_isEnabled = false;
    bool m_loading = false;
    bool m_downloading = false;
};

}  // namespace tessel
