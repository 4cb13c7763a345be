/*
 * Keeps the PDF and the video download list as JSON text in the preferences. Changes go through
 * rewrite, which reads a list, lets a callback edit it and stores it again if the callback returns
 * true. One mutex covers those rewrites and the public reads of the stored lists, so a reader
 * waits for a change that is under way. Callers get copies, which later changes do not reach.
 */
#include "app/storage/download_list.h"

#include <QDebug>
#include <algorithm>
#include <mutex>

#include "app/models/json_read_error.h"
#include "app/storage/local_repo.h"

namespace app {
namespace {

using nlohmann::ordered_json;

// Recursive, so a callback running inside rewrite may use the reading methods on the same thread
// without a deadlock.
std::recursive_mutex& listWriter() {
    static std::recursive_mutex writer;
    return writer;
}

// Of two entries with the same downloadLink, the later one in the list wins.
std::map<std::string, DownloadObject> byDownloadLink(const std::vector<DownloadObject>& entries) {
    std::map<std::string, DownloadObject> out;
    for (const DownloadObject& entry : entries) out.insert_or_assign(entry.downloadLink, entry);
    return out;
}

bool listHasId(const std::vector<DownloadObject>& entries, const std::string& id) {
    return std::any_of(entries.begin(), entries.end(), [&](const DownloadObject& e) { return e.id == id; });
}

}  // namespace

std::vector<DownloadObject> DownloadList::parse(const std::string& listText) {
    if (listText.empty()) return {};
    // With these arguments the parser does not throw but gives a discarded value for broken text.
    // That value is not an array, so it ends in the same JsonReadError as JSON of the wrong type.
    const ordered_json list = ordered_json::parse(listText, nullptr, false);
    if (!list.is_array()) throw JsonReadError("stored download list is not a JSON list");
    std::vector<DownloadObject> entries;
    entries.reserve(list.size());
    for (const ordered_json& item : list) {
        // rewrite stores what this returned, so a skipped entry is no longer in the text after the
        // next change to the list.
        try {
            entries.push_back(DownloadObject::fromJson(item));
        } catch (const JsonReadError& error) {
            qWarning().noquote() << "Skipping a stored download entry:" << error.what();
        }
    }
    return entries;
}

std::vector<DownloadObject> DownloadList::read(bool videos) {
    const std::optional<std::string> text =
        videos ? LocalRepo::getDownloadedVideos() : LocalRepo::getDownloadedPdfs();
    return parse(text.value_or(std::string()));
}

bool DownloadList::rewrite(bool videos, const Change& change) {
    // Held from the read to the write; releasing it in between would let another change be
    // overwritten.
    const std::lock_guard lock(listWriter());
    std::vector<DownloadObject> entries = read(videos);
    if (!change(entries)) return false;
    ordered_json list = ordered_json::array();
    for (const DownloadObject& entry : entries) list.push_back(entry.toJson());
    if (videos)
        LocalRepo::setDownloadedVideos(list.dump());
    else
        LocalRepo::setDownloadedPdfs(list.dump());
    // True says that the callback asked for a store; the LocalRepo setters report no result here.
    return true;
}

void DownloadList::downloadPdf(const DownloadObject& entry) {
    rewrite(false, [&](std::vector<DownloadObject>& entries) {
        const bool stored = std::any_of(entries.begin(), entries.end(), [&](const DownloadObject& e) {
            return e.downloadLink == entry.downloadLink;
        });
        if (!stored) entries.push_back(entry);
        return !stored;
    });
}

bool DownloadList::downloadVideo(const DownloadObject& entry) {
    return rewrite(true, [&](std::vector<DownloadObject>& entries) {
        if (listHasId(entries, entry.id)) return false;
        entries.push_back(entry);
        return true;
    });
}

bool DownloadList::notAlreadyDownloaded(const std::string& id, const std::string& type) {
    const std::lock_guard lock(listWriter());
    return !listHasId(read(type == kVideo), id);
}

void DownloadList::removePdf(const std::string& id) {
    rewrite(false, [&](std::vector<DownloadObject>& entries) {
        // erase_if gives the number removed, so an unknown id leads to no write.
        return std::erase_if(entries, [&](const DownloadObject& e) { return e.id == id; }) > 0;
    });
}

void DownloadList::removeVideo(const std::string& id) {
    rewrite(true, [&](std::vector<DownloadObject>& entries) {
        return std::erase_if(entries, [&](const DownloadObject& e) { return e.id == id; }) > 0;
    });
}

void DownloadList::updateEntry(const DownloadObject& entry) {
    rewrite(entry.type != kPdf, [&](std::vector<DownloadObject>& entries) {
        const auto found = std::find_if(entries.begin(), entries.end(), [&](const DownloadObject& e) {
            return e.downloadLink == entry.downloadLink;
        });
        // The entry may have been removed since the caller took its copy; it is not added back.
        if (found == entries.end()) return false;
        // Only the completion mark and the playlist path reach the stored entry. Its other fields
        // stay, so an old copy held by the caller cannot overwrite them.
        found->markAsComplete();
        if (entry.m3u8Path && !entry.m3u8Path->empty()) found->m3u8Path = entry.m3u8Path;
        return true;
    });
}

std::map<std::string, DownloadObject> DownloadList::getDownloadedpdfData() {
    const std::lock_guard lock(listWriter());
    return byDownloadLink(read(false));
}

std::map<std::string, DownloadObject> DownloadList::getDownloadedVideosData() {
    const std::lock_guard lock(listWriter());
    return byDownloadLink(read(true));
}

}  // namespace app
