#pragma once

#include "desktop/tessel/subtitles/subtitle_data_souce.h"

namespace tessel {

// Every subtitle file (.ass, .srt, .ssa, .vtt, any case) in the folder of a local video, by name
// in code-point order. The folder is listed on a worker thread.
class DirectorySubtitleDataSouce : public FileURLSubtitleDataSouce {
public:
    std::vector<SubtitleInfoPtr> infos() const override { return m_infos; }
    void setInfos(std::vector<SubtitleInfoPtr> infos) { m_infos = std::move(infos); }
    QCoro::Task<std::vector<SubtitleInfoPtr>> searchSubtitle(std::optional<QUrl> fileURL) override;

private:
    std::vector<SubtitleInfoPtr> m_infos;
};

}  // namespace tessel
