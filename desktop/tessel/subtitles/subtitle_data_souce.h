#pragma once

#include "desktop/tessel/subtitles/subtitle_info.h"

#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

namespace tessel {

// Something that offers subtitles for the subtitle menu.
class SubtitleDataSouce {
public:
    virtual ~SubtitleDataSouce() = default;
    // What the source offers now. Main thread.
    virtual std::vector<SubtitleInfoPtr> infos() const = 0;
};

using SubtitleDataSoucePtr = std::shared_ptr<SubtitleDataSouce>;

// A source that looks subtitles up for a video. The search replaces `infos` and also returns
// them, so that a caller holding a shared source reads the answer to its own request.
class FileURLSubtitleDataSouce : public SubtitleDataSouce {
public:
    virtual QCoro::Task<std::vector<SubtitleInfoPtr>> searchSubtitle(std::optional<QUrl> fileURL) = 0;
};

// A source that remembers which downloaded subtitle was chosen for a video.
class CacheSubtitleDataSouce : public FileURLSubtitleDataSouce {
public:
    virtual void addCache(const QUrl& fileURL, const QUrl& downloadURL) = 0;
};

// A source that searches by text (an online service).
class SearchSubtitleDataSouce : public SubtitleDataSouce {
public:
    virtual QCoro::Task<std::vector<SubtitleInfoPtr>> searchSubtitle(std::optional<QString> query,
                                                                     QStringList languages) = 0;
};

// The sources every new subtitle model starts with: by default one directory source. Main thread.
std::vector<SubtitleDataSoucePtr> subtitleDataSouces();
void setSubtitleDataSouces(std::vector<SubtitleDataSoucePtr> sources);

}  // namespace tessel
