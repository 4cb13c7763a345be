/*
 * Keeps the process-wide source list in a function-local static, built on first use; callers get a
 * copy of the list, so a replacement reaches only models made afterwards, while the source objects
 * are shared.
 */
#include "desktop/tessel/subtitles/subtitle_data_souce.h"

#include "desktop/tessel/subtitles/directory_subtitle_data_souce.h"

namespace tessel {

namespace {

std::vector<SubtitleDataSoucePtr>& sourceList() {
    static std::vector<SubtitleDataSoucePtr> list{std::make_shared<DirectorySubtitleDataSouce>()};
    return list;
}

}  // namespace

std::vector<SubtitleDataSoucePtr> subtitleDataSouces() { return sourceList(); }

void setSubtitleDataSouces(std::vector<SubtitleDataSoucePtr> sources) { sourceList() = std::move(sources); }

}  // namespace tessel
