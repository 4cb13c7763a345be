/*
 * Runs a text search against the service in two stages and turns the found files into subtitle
 * infos. searchSubtitle posts the query, reads the hit ids and fetches the details of each id in
 * turn; loadDetails enters at the second stage with an id already known. Both stages send through
 * post, and the static readers parse the bodies without touching the object. The tasks use members
 * after suspending, so the object must outlive a running task.
 */
#include "desktop/tessel/subtitles/assrt_subtitle_data_souce.h"

#include "desktop/tessel/subtitles/service_answer.h"
#include "desktop/tessel/subtitles/url_operations.h"
#include "desktop/tessel/subtitles/url_subtitle_info.h"

namespace tessel {

namespace {

using service_answer::Json;

// The "subs" of an answer whose "status" is 0; none for any other answer.
const Json* acceptedSubs(const Json& answer) {
    // The result points into the answer, which must therefore stay alive while it is used.
    if (!answer.is_object() || service_answer::integer(answer, "status") != 0) return nullptr;
    const auto sub = answer.find("sub");
    if (sub == answer.end() || !sub->is_object()) return nullptr;
    return service_answer::arrayOfObjects(*sub, "subs");
}

std::vector<std::shared_ptr<URLSubtitleInfo>> infosOf(
    const std::vector<AssrtSubtitleDataSouce::File>& files) {
    std::vector<std::shared_ptr<URLSubtitleInfo>> infos;
    for (const auto& file : files) infos.push_back(URLSubtitleInfo::make(file.urlText, file.name, file.url));
    return infos;
}

}  // namespace

std::vector<int64_t> AssrtSubtitleDataSouce::readSearch(const QByteArray& body) {
    const Json answer = service_answer::parse(body);
    std::vector<int64_t> ids;
    const Json* subs = acceptedSubs(answer);
    if (!subs) return ids;
    // An entry without a readable id is skipped; a repeated id is kept and costs another detail
    // request.
    for (const Json& entry : *subs)
        if (const auto id = service_answer::integer(entry, "id")) ids.push_back(*id);
    return ids;
}

std::vector<AssrtSubtitleDataSouce::File> AssrtSubtitleDataSouce::readDetail(const QByteArray& body) {
    std::vector<File> files;
    Json answer;
    // NotJson becomes an empty list here, so one unreadable detail body does not end a search;
    // readSearch lets the same exception through.
    try {
        answer = service_answer::parse(body);
    } catch (const service_answer::NotJson&) {
        return files;
    }
    const Json* subs = acceptedSubs(answer);
    if (!subs || subs->empty()) return files;
    const Json& first = subs->front();
    if (const Json* list = service_answer::arrayOfObjects(first, "filelist");
        list && service_answer::holdsOnlyTexts(*list)) {
        // Once the list is accepted it decides alone: even if no entry yields a file, the url and
        // filename of the entry itself are not tried.
        for (const Json& entry : *list) {
            const auto urlText = service_answer::text(entry, "url");
            const auto name = service_answer::text(entry, "f");
            if (!urlText || !name) continue;
            if (const auto url = serviceLink(*urlText)) files.push_back({*urlText, *url, *name});
        }
        return files;
    }
    const auto urlText = service_answer::text(first, "url");
    const auto name = service_answer::text(first, "filename");
    if (!urlText || !name) return files;
    if (const auto url = serviceLink(*urlText)) files.push_back({*urlText, *url, *name});
    return files;
}

// The pair travels in the query string; an address that cannot be built gives an empty result
// without a request. The parameters are taken by value because a coroutine may outlive its
// caller's arguments.
QCoro::Task<QByteArray> AssrtSubtitleDataSouce::post(QString path, QString key, QString value) {
    const std::optional<QUrl> address = serviceAddress(baseURL, path);
    if (!address) co_return QByteArray();
    const std::vector<std::pair<QString, QString>> items{{key, value}};
    const std::optional<QUrl> url = addQueryItems(*address, items);
    if (!url) co_return QByteArray();
    std::vector<std::pair<QByteArray, QByteArray>> headers{
        {QByteArrayLiteral("Authorization"), "Bearer " + m_token.toUtf8()}};
    co_return co_await request(*url, QByteArrayLiteral("POST"), std::move(headers));
}

QCoro::Task<std::vector<AssrtSubtitleDataSouce::File>> AssrtSubtitleDataSouce::fetchDetails(
    QString assrtSubID) {
    if (!serviceAddress(baseURL, QStringLiteral("/v1/sub/detail"))) co_return std::vector<File>();
    const QByteArray body = co_await post(QStringLiteral("/v1/sub/detail"), QStringLiteral("id"), assrtSubID);
    co_return readDetail(body);
}

QCoro::Task<std::vector<std::shared_ptr<URLSubtitleInfo>>> AssrtSubtitleDataSouce::loadDetails(
    QString assrtSubID) {
    const std::vector<File> files = co_await fetchDetails(std::move(assrtSubID));
    co_return infosOf(files);
}

QCoro::Task<std::vector<SubtitleInfoPtr>> AssrtSubtitleDataSouce::searchSubtitle(std::optional<QString> query,
                                                                                 QStringList) {
    // Cleared before the first suspension, so a search that throws or is refused leaves no results
    // of the previous one.
    m_infos.clear();
    if (!query || !serviceAddress(baseURL, QStringLiteral("/v1/sub/search")))
        co_return std::vector<SubtitleInfoPtr>();
    const QByteArray body = co_await post(QStringLiteral("/v1/sub/search"), QStringLiteral("q"), *query);
    std::vector<File> files;
    // One detail request at a time; the infos are made once all have answered, so that a
    // failed search starts no downloads.
    const std::vector<int64_t> ids = readSearch(body);
    // Three ids make four requests in all, and the files keep the order of the hits. An exception
    // from a request ends the loop and the search.
    for (const int64_t id : ids) {
        std::vector<File> found = co_await fetchDetails(QString::number(id));
        files.insert(files.end(), found.begin(), found.end());
    }
    const auto made = infosOf(files);
    // A copy goes out: the task takes what it returns by moving it.
    std::vector<SubtitleInfoPtr> infos(made.begin(), made.end());
    m_infos = infos;
    co_return infos;
}

}  // namespace tessel
