#pragma once

#include "desktop/tessel/subtitles/audio_recognize.h"
#include "desktop/tessel/subtitles/subtitle_data_souce.h"
#include "desktop/tessel/subtitles/text_font.h"
#include "desktop/tessel/subtitles/text_position.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>
#include <cstdint>
#include <optional>
#include <vector>

namespace tessel {

// The subtitle state of one player view: its sources, the choices they offer, the chosen one, the
// parts to show now and the user's delay. Main thread. Searches run as tasks whose results are
// appended on the main thread; a result for an earlier video is dropped.
class SubtitleModel : public QObject {
    Q_OBJECT
public:
    // The font sizes offered to the user.
    struct Size {
        double rawValue;
        bool operator==(const Size&) const = default;
        static constexpr double smaller = 20;
        static constexpr double standard = 26;
        static constexpr double large = 32;
    };

    SubtitleModel();
    ~SubtitleModel() override;

    // The process-wide text look, read by every player view when it draws subtitles.
    static inline QColor textColor = Qt::white;
    static inline QColor textBackgroundColor = Qt::transparent;
    static inline double textFontSize = Size::standard;
    static inline bool textBold = false;
    static inline bool textItalic = false;
    static inline TextPosition textPosition{};
    // The sound recognisers offered with every video; empty unless the host adds some.
    static std::vector<AudioRecognizePtr> audioRecognizes();
    static void setAudioRecognizes(std::vector<AudioRecognizePtr> recognizes);
    // The first enabled recogniser, which the engine hands each decoded audio frame; any thread.
    static AudioRecognizePtr firstEnabledAudioRecognize();
    // The system font at textFontSize (the weight for textBold goes with it: textFontWeight).
    static TextFont textFont();
    static std::optional<int> textFontWeight();

    const std::vector<SubtitleInfoPtr>& subtitleInfos() const { return m_subtitleInfos; }
    const std::vector<SubtitlePartPtr>& parts() const { return m_parts; }
    double subtitleDelay() const { return m_subtitleDelay; }
    void setSubtitleDelay(double delay) { m_subtitleDelay = delay; }

    const std::optional<QUrl>& url() const { return m_url; }
    // Every assignment (the same URL too) lists the choices anew; the parts and the selection
    // are cleared on the next event-loop turn.
    void setUrl(std::optional<QUrl> url);

    const SubtitleInfoPtr& selectedSubtitleInfo() const { return m_selectedSubtitleInfo; }
    // Disables the old choice and enables the new one (also when they are the same).
    void setSelectedSubtitleInfo(SubtitleInfoPtr info);

    // Adds the info unless one with its `subtitleID` is listed.
    void addSubtitle(const SubtitleInfoPtr& info);
    // Adds the source's infos: a file source's once it has searched for the current URL.
    void addSubtitle(const SubtitleDataSoucePtr& dataSouce);
    // Asks every searching source again.
    void searchSubtitle(const std::optional<QString>& query, const QStringList& languages);

    // The parts at the playback time; whether they changed.
    bool subtitle(double currentTime);

Q_SIGNALS:
    void subtitleInfosChanged();
    void partsChanged();
    void selectedSubtitleInfoChanged();

private:
    void append(const std::vector<SubtitleInfoPtr>& infos);
    void searchFileSource(const std::shared_ptr<FileURLSubtitleDataSouce>& source);
    void setParts(std::vector<SubtitlePartPtr> parts);
    // Appends what a search found, unless the model's URL changed meanwhile.
    template <typename Source, typename... Args>
    static QCoro::Task<> appendWhenFound(QPointer<SubtitleModel> model, uint64_t generation,
                                         std::shared_ptr<Source> source, Args... args);

    std::vector<SubtitleDataSoucePtr> m_subtitleDataSouces;
    std::vector<SubtitleInfoPtr> m_subtitleInfos;
    std::vector<SubtitlePartPtr> m_parts;
    double m_subtitleDelay = 0;
    std::optional<QUrl> m_url;
    SubtitleInfoPtr m_selectedSubtitleInfo;
    // Bumped by every URL change: results of searches started before it are dropped.
    uint64_t m_generation = 0;
};

}  // namespace tessel
