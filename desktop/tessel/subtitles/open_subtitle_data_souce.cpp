/*
 * Turns a title or identifiers into subtitle infos in two stages: a search request gives file ids,
 * then each id is traded for a link and a file name. The searches by title and identifiers narrow
 * down to the one taking query items, which does the network work and fills m_infos. The static
 * readers only interpret answer bodies and need no network. A search that cannot be sent gives an
 * empty list, while an exception from a request or from reading the search answer passes to the
 * caller and leaves m_infos empty.
 */
#include "desktop/tessel/subtitles/open_subtitle_data_souce.h"

#include "desktop/tessel/subtitles/service_answer.h"
#include "desktop/tessel/subtitles/url_operations.h"
#include "desktop/tessel/subtitles/url_subtitle_info.h"

namespace tessel {

namespace {

using service_answer::Json;

QByteArray apiKeyHeader() { return QByteArrayLiteral("Api-Key"); }

}  // namespace

// Walks data, then attributes.files, then file_id. A hit without an attributes object, or a file
// without an integer id, is passed over and the others still count; repeated ids are kept.
std::vector<int64_t> OpenSubtitleDataSouce::readSearch(const QByteArray& body) {
    const Json answer = service_answer::parse(body);
    std::vector<int64_t> ids;
    const Json* data = service_answer::arrayOfObjects(answer, "data");
    if (!data) return ids;
    for (const Json& hit : *data) {
        const auto attributes = hit.find("attributes");
        if (attributes == hit.end() || !attributes->is_object()) continue;
        const Json* files = service_answer::arrayOfObjects(*attributes, "files");
        if (!files) continue;
        for (const Json& file : *files)
            if (const auto id = service_answer::integer(file, "file_id")) ids.push_back(*id);
    }
    return ids;
}

std::optional<OpenSubtitleDataSouce::Download> OpenSubtitleDataSouce::readDownload(const QByteArray& body) {
    Json answer;
    // Unlike in readSearch, bad JSON is swallowed here: one broken answer then loses one file and
    // not the whole search.
    try {
        answer = service_answer::parse(body);
    } catch (const service_answer::NotJson&) {
        return std::nullopt;
    }
    const auto link = service_answer::text(answer, "link");
    const auto fileName = service_answer::text(answer, "file_name");
    if (!link || !fileName) return std::nullopt;
    const auto url = serviceLink(*link);
    if (!url) return std::nullopt;
    return Download{*url, *fileName};
}

QCoro::Task<std::optional<OpenSubtitleDataSouce::Download>> OpenSubtitleDataSouce::fetchDownload(
    int64_t fileID) {
    const std::optional<QUrl> address = serviceAddress(baseURL, QStringLiteral("/api/v1/download"));
    if (!address) co_return std::nullopt;
    const QueryItems items{{QStringLiteral("file_id"), QString::number(fileID)}};
    const std::optional<QUrl> url = addQueryItems(*address, items);
    if (!url) co_return std::nullopt;
    std::vector<std::pair<QByteArray, QByteArray>> headers{{apiKeyHeader(), m_apiKey.toUtf8()}};
    const QByteArray body = co_await request(*url, QByteArrayLiteral("POST"), std::move(headers));
    co_return readDownload(body);
}

QCoro::Task<std::shared_ptr<URLSubtitleInfo>> OpenSubtitleDataSouce::loadDetails(int64_t fileID) {
    const std::optional<Download> download = co_await fetchDownload(fileID);
    if (!download) co_return std::shared_ptr<URLSubtitleInfo>();
    co_return URLSubtitleInfo::make(QString::number(fileID), download->fileName, download->link);
}

QCoro::Task<std::vector<SubtitleInfoPtr>> OpenSubtitleDataSouce::searchSubtitle(std::optional<QString> query,
                                                                                QStringList languages) {
    // 0 stands for no identifier, so just the query and the languages are sent.
    co_return co_await searchSubtitle(std::move(query), 0, 0, std::move(languages));
}

QCoro::Task<std::vector<SubtitleInfoPtr>> OpenSubtitleDataSouce::searchSubtitle(std::optional<QString> query,
                                                                                int64_t imdbID,
                                                                                int64_t tmdbID,
                                                                                QStringList languages) {
    m_infos.clear();
    QueryItems items;
    if (query) items.emplace_back(QStringLiteral("query"), *query);
    if (imdbID != 0) items.emplace_back(QStringLiteral("imdb_id"), QString::number(imdbID));
    if (tmdbID != 0) items.emplace_back(QStringLiteral("tmdb_id"), QString::number(tmdbID));
    // Tested before the languages are added: they narrow a search but are not one by themselves,
    // so a call without query or identifiers sends nothing.
    if (items.empty()) co_return std::vector<SubtitleInfoPtr>();
    items.emplace_back(QStringLiteral("languages"), languages.join(u','));
    co_return co_await searchSubtitle(std::move(items));
}

QCoro::Task<std::vector<SubtitleInfoPtr>> OpenSubtitleDataSouce::searchSubtitle(QueryItems queryItems) {
    // Cleared here too because this overload can be called directly; old results must not outlive
    // a search that fails.
    m_infos.clear();
    if (queryItems.empty()) co_return std::vector<SubtitleInfoPtr>();
    const std::optional<QUrl> address = serviceAddress(baseURL, QStringLiteral("/api/v1/subtitles"));
    if (!address) co_return std::vector<SubtitleInfoPtr>();
    const std::optional<QUrl> url = addQueryItems(*address, queryItems);
    if (!url) co_return std::vector<SubtitleInfoPtr>();
    std::vector<std::pair<QByteArray, QByteArray>> headers{{apiKeyHeader(), m_apiKey.toUtf8()}};
    const QByteArray body = co_await request(*url, QByteArrayLiteral("GET"), std::move(headers));
    // One download request at a time; the infos are made once all have answered, so that a
    // failed search starts no downloads.
    std::vector<std::pair<int64_t, Download>> found;
    const std::vector<int64_t> ids = readSearch(body);
    for (const int64_t id : ids) {
        std::optional<Download> download = co_await fetchDownload(id);
        // An unreadable answer drops just this file; found keeps the id beside its link, in the
        // order of the search answer.
        if (download) found.emplace_back(id, *download);
    }
    std::vector<SubtitleInfoPtr> infos;
    for (const auto& [id, download] : found)
        infos.push_back(URLSubtitleInfo::make(QString::number(id), download.fileName, download.link));
    // Stored only once the list is complete, so infos() does not show a partial result.
    m_infos = infos;
    co_return infos;
}

}  // namespace tessel
