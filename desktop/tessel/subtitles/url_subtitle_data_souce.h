#pragma once

#include "desktop/tessel/subtitles/subtitle_data_souce.h"

#include <QList>

namespace tessel {

// The subtitle URLs given with a resource, one info each, in the given order.
class URLSubtitleDataSouce : public SubtitleDataSouce {
public:
    explicit URLSubtitleDataSouce(const QList<QUrl>& urls);
    std::vector<SubtitleInfoPtr> infos() const override { return m_infos; }
    void setInfos(std::vector<SubtitleInfoPtr> infos) { m_infos = std::move(infos); }

private:
    std::vector<SubtitleInfoPtr> m_infos;
};

}  // namespace tessel
