/*
 * Searches by file content: the video's hash is worked out on a pool thread and posted with the
 * path or file name as query items, and the JSON answer is flattened to one URLSubtitleInfo per
 * usable link. The coroutine touches members after its suspensions, so the source must stay alive
 * until it ends.
 */
#include "desktop/tessel/subtitles/shooter_subtitle_data_souce.h"

#include "desktop/tessel/subtitles/service_answer.h"
#include "desktop/tessel/subtitles/url_operations.h"
#include "desktop/tessel/subtitles/url_subtitle_info.h"

#include <QFile>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>

namespace tessel {

QString shooterFilehash(const QString& path) {
    constexpr qint64 kBlock = 4096;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    const auto size = static_cast<quint64>(file.size());
    // From 12288 bytes on, the four 4096-byte blocks all fit in the file, and size - 8192, which
    // is unsigned, cannot wrap.
    if (size < 0x3000) return {};
    // The division comes first and rounds down: 20000 bytes give 4096, 13332, 6666 and 11808,
    // whereas size * 2 / 3 would give 13333 and so another block.
    const quint64 offsets[] = {4096, size / 3 * 2, size / 3, size - 8192};
    QStringList digests;
    for (const quint64 offset : offsets) {
        if (!file.seek(static_cast<qint64>(offset))) return {};
        digests << md5(file.read(kBlock));
    }
    return digests.join(u';');
}

std::vector<ShooterSubtitleDataSouce::Offer> ShooterSubtitleDataSouce::readAnswer(const QByteArray& body) {
    using namespace service_answer;
    const Json answer = parse(body);
    std::vector<Offer> offers;
    if (!answer.is_array()) return offers;
    // One entry that is not an object voids the whole answer, while an offer with unfit files is
    // only skipped below.
    for (const Json& offer : answer)
        if (!offer.is_object()) return offers;
    for (const Json& offer : answer) {
        const Json* files = arrayOfObjects(offer, "Files");
        if (!files || !holdsOnlyTexts(*files)) continue;
        // Milliseconds to seconds: 1500 becomes 1.5, and a delay that is absent or not whole
        // counts as 0. It applies to each file of the offer.
        const double delay = static_cast<double>(integer(offer, "Delay").value_or(0)) / 1000.0;
        for (const Json& file : *files) {
            const std::optional<QString> link = text(file, "Link");
            if (!link) continue;
            if (std::optional<QUrl> url = serviceLink(*link)) offers.push_back({*link, *url, delay});
        }
    }
    return offers;
}

QCoro::Task<std::vector<SubtitleInfoPtr>> ShooterSubtitleDataSouce::searchSubtitle(
    std::optional<QUrl> fileURL) {
    // Cleared before the early returns and the request, so after a failed search infos() holds
    // nothing from an earlier video.
    m_infos.clear();
    if (!fileURL || !fileURL->isLocalFile()) co_return std::vector<SubtitleInfoPtr>();
    const std::optional<QUrl> address = serviceAddress(baseURL, QStringLiteral("/api/subapi.php"));
    if (!address) co_return std::vector<SubtitleInfoPtr>();
    const QString path = fileURL->toLocalFile();
    // The path is captured by value because the lambda runs on another thread.
    auto hashing = [path] { return shooterFilehash(path); };
    QFuture<QString> hashed = QtConcurrent::run(hashing);
    const QString hash = co_await hashed;
    const QString pathinfo = sendsLocalPath ? path : QFileInfo(path).fileName();
    const std::vector<std::pair<QString, QString>> items{{QStringLiteral("filehash"), hash},
                                                         {QStringLiteral("pathinfo"), pathinfo},
                                                         {QStringLiteral("format"), QStringLiteral("json")}};
    const std::optional<QUrl> url = addQueryItems(*address, items);
    if (!url) co_return std::vector<SubtitleInfoPtr>();
    const QByteArray body = co_await request(*url, QByteArrayLiteral("POST"));
    std::vector<SubtitleInfoPtr> infos;
    for (const Offer& offer : readAnswer(body)) {
        std::shared_ptr<URLSubtitleInfo> info = URLSubtitleInfo::make(offer.linkText, QString(), offer.link);
        info->setDelay(offer.delay);
        infos.push_back(info);
    }
    m_infos = infos;
    co_return infos;
}

}  // namespace tessel
