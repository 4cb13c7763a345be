#pragma once

#include <QString>
#include <QObject>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace tessel {

// The media commands the desktop sends (media keys, the shell's player controls).
enum class RemoteCommand {
    play,
    pause,
    togglePlayPause,
    stop,
    nextTrack,
    previousTrack,
    changeRepeatMode,
    changeShuffleMode,
    changePlaybackRate,
    skipForward,
    skipBackward,
    changePlaybackPosition,
    enableLanguageOption,
};

enum class RemoteCommandHandlerStatus { success = 0, noSuchContent = 100, commandFailed = 200 };

enum class RepeatType { off, one, all };

enum class LanguageOptionType { audible, legible };

struct LanguageOption {
    LanguageOptionType type = LanguageOptionType::audible;
    QString languageTag;
    QString displayName;
    QString identifier;
    bool operator==(const LanguageOption&) const = default;
};

// One command as it reaches a handler; the field its command carries is set.
struct RemoteCommandEvent {
    RemoteCommand command = RemoteCommand::play;
    std::optional<RepeatType> repeatType;
    std::optional<float> playbackRate;
    std::optional<double> interval;
    std::optional<double> positionTime;
    std::optional<LanguageOption> languageOption;
};

// The process's one table of media-command handlers. Each owner (a playback controller) adds its
// own handlers and removes only its own; a command goes to the owner that registered most
// recently and is still registered. Main thread only.
class RemoteCommandCenter : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<RemoteCommandHandlerStatus(const RemoteCommandEvent&)>;

    static RemoteCommandCenter& shared();

    void addHandler(RemoteCommand command, const void* owner, Handler handler);
    void removeHandlers(const void* owner);
    bool hasHandler(RemoteCommand command) const;
    // The answer of the handler the command goes to; `commandFailed` without one or while the
    // command is disabled.
    RemoteCommandHandlerStatus send(const RemoteCommandEvent& event);

    bool isEnabled(RemoteCommand command) const;
    void setEnabled(RemoteCommand command, bool enabled);
    std::vector<float> supportedPlaybackRates() const { return m_supportedPlaybackRates; }
    void setSupportedPlaybackRates(std::vector<float> rates) { m_supportedPlaybackRates = std::move(rates); }
    std::vector<double> preferredIntervals(RemoteCommand command) const;
    void setPreferredIntervals(RemoteCommand command, std::vector<double> intervals);
    // The repeat mode the last successful repeat command set.
    RepeatType currentRepeatType() const { return m_currentRepeatType; }

Q_SIGNALS:
    void repeatTypeChanged();

private:
    RemoteCommandCenter() = default;

    struct Registration {
        const void* owner;
        RemoteCommand command;
        Handler handler;
    };
    std::vector<Registration> m_registrations;  // in registration order
    std::map<RemoteCommand, bool> m_disabled;
    std::vector<float> m_supportedPlaybackRates;
    std::map<RemoteCommand, std::vector<double>> m_preferredIntervals;
    RepeatType m_currentRepeatType = RepeatType::off;
};

}  // namespace tessel
