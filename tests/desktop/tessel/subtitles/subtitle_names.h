#pragma once

#include <QStringList>
#include <vector>

#include "desktop/tessel/subtitles/subtitle_info.h"

namespace subtitles_testing {

// The names of `infos`, in their order.
inline QStringList names(const std::vector<tessel::SubtitleInfoPtr>& infos) {
    QStringList out;
    for (const auto& info : infos) out << info->name();
    return out;
}

}  // namespace subtitles_testing
