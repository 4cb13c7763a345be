#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/models/download_object.h"

namespace app {

// The two stored download lists ("downloadPdfList", "downloadVideoList"). Every operation reads
// its list whole, changes it and writes it whole; all of them go through one serial writer, so
// two updates that overlap never write over each other.
class DownloadList {
public:
    DownloadList() = delete;

    static constexpr const char* kVideo = "VIDEO";
    static constexpr const char* kPdf = "PDF";

    // Appends unless an entry with the same downloadLink is stored.
    static void downloadPdf(const DownloadObject& entry);
    // False (and nothing stored) when an entry with the same id is stored.
    static bool downloadVideo(const DownloadObject& entry);
    // "VIDEO" picks the video list, anything else the PDF list; a list never written has no entry.
    static bool notAlreadyDownloaded(const std::string& id, const std::string& type);
    static void removePdf(const std::string& id);
    static void removeVideo(const std::string& id);
    // Marks the entry with the same downloadLink complete and copies a non-empty m3u8Path into
    // it; an entry no longer stored changes nothing. "PDF" picks the PDF list, anything else the
    // video list.
    static void updateEntry(const DownloadObject& entry);

    static std::map<std::string, DownloadObject> getDownloadedpdfData();
    static std::map<std::string, DownloadObject> getDownloadedVideosData();

    // The stored text of a list, parsed. A missing or empty text is an empty list; text that is
    // not a JSON array fails (JsonReadError); a malformed entry among good ones is skipped with a
    // report, so one bad entry does not hide every download.
    static std::vector<DownloadObject> parse(const std::string& listText);

private:
    using Change = std::function<bool(std::vector<DownloadObject>&)>;
    // The one serial writer: `change` returns whether to store the list.
    static bool rewrite(bool videos, const Change& change);
    static std::vector<DownloadObject> read(bool videos);
};

}  // namespace app
