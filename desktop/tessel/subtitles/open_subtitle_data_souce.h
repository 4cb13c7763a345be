#pragma once

#include "desktop/tessel/subtitles/subtitle_data_souce.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace tessel {

class URLSubtitleInfo;

// Searches the OpenSubtitles REST service: one search request, then one download request per
// file of every hit, one at a time. Off unless a host lists it and sets the service's address
// (https only: the key travels in a header, which is never logged). It keeps no user name or
// password: nothing here would use them.
class OpenSubtitleDataSouce : public SearchSubtitleDataSouce {
public:
    static inline QUrl baseURL;

    // The link of one file's download answer.
    struct Download {
        QUrl link;
        QString fileName;
    };
    using QueryItems = std::vector<std::pair<QString, QString>>;

    explicit OpenSubtitleDataSouce(QString apiKey) : m_apiKey(std::move(apiKey)) {}

    std::vector<SubtitleInfoPtr> infos() const override { return m_infos; }
    void setInfos(std::vector<SubtitleInfoPtr> infos) { m_infos = std::move(infos); }
    // Transport failures (of any request) and a search answer that is not JSON are thrown.
    QCoro::Task<std::vector<SubtitleInfoPtr>> searchSubtitle(std::optional<QString> query,
                                                             QStringList languages) override;
    // Identifiers of 0 are not sent.
    QCoro::Task<std::vector<SubtitleInfoPtr>> searchSubtitle(std::optional<QString> query, int64_t imdbID,
                                                             int64_t tmdbID, QStringList languages);
    QCoro::Task<std::vector<SubtitleInfoPtr>> searchSubtitle(QueryItems queryItems);
    QCoro::Task<std::shared_ptr<URLSubtitleInfo>> loadDetails(int64_t fileID);

    // The file ids of a search answer in answer order; throws service_answer::NotJson.
    static std::vector<int64_t> readSearch(const QByteArray& body);
    // The link of a download answer; none for a body that is not JSON or lacks one.
    static std::optional<Download> readDownload(const QByteArray& body);

private:
    QCoro::Task<std::optional<Download>> fetchDownload(int64_t fileID);

    QString m_apiKey;
    std::vector<SubtitleInfoPtr> m_infos;
};

}  // namespace tessel
