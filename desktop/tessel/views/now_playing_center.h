#pragma once

#include <QObject>
#include <QVariantMap>
#include <optional>

namespace tessel {

enum class NowPlayingPlaybackState { unknown, playing, paused, stopped, interrupted };

// The process's one record of what plays, for the desktop's now-playing display: a map from the
// keys below to values (or none), and the playback state. Main thread only.
class NowPlayingCenter : public QObject {
    Q_OBJECT
public:
    // Seconds (double).
    static inline const QString playbackDurationKey = QStringLiteral("playbackDuration");
    static inline const QString elapsedPlaybackTimeKey = QStringLiteral("elapsedPlaybackTime");
    // Text.
    static inline const QString titleKey = QStringLiteral("title");
    static inline const QString artistKey = QStringLiteral("artist");
    // Lists of language options, each a map of "type" ("audible"), "languageTag", "displayName"
    // and "identifier"; the available ones as a list of groups (each a list of options).
    static inline const QString availableLanguageOptionsKey = QStringLiteral("availableLanguageOptions");
    static inline const QString currentLanguageOptionsKey = QStringLiteral("currentLanguageOptions");

    static NowPlayingCenter& shared();

    const std::optional<QVariantMap>& nowPlayingInfo() const { return m_info; }
    void setNowPlayingInfo(std::optional<QVariantMap> info);
    NowPlayingPlaybackState playbackState() const { return m_playbackState; }
    void setPlaybackState(NowPlayingPlaybackState state);

Q_SIGNALS:
    // The information changed, apart from the elapsed time alone.
    void nowPlayingInfoChanged();
    void playbackStateChanged();

private:
    NowPlayingCenter() = default;

    std::optional<QVariantMap> m_info;
    NowPlayingPlaybackState m_playbackState = NowPlayingPlaybackState::unknown;
};

}  // namespace tessel
