#pragma once

#include "desktop/tessel/subtitles/subtitle_data_souce.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <cstdint>
#include <vector>

namespace tessel {

class URLSubtitleInfo;

// Searches the Assrt service by text: one search request, then one detail request per hit, one
// at a time. Off unless a host lists it and sets the service's address (https only: the token
// travels in a header, which is never logged).
class AssrtSubtitleDataSouce : public SearchSubtitleDataSouce {
public:
    static inline QUrl baseURL;

    // One downloadable file of a detail answer.
    struct File {
        QString urlText;
        QUrl url;
        QString name;
    };

    explicit AssrtSubtitleDataSouce(QString token) : m_token(std::move(token)) {}

    std::vector<SubtitleInfoPtr> infos() const override { return m_infos; }
    void setInfos(std::vector<SubtitleInfoPtr> infos) { m_infos = std::move(infos); }
    // Transport failures (of any request) and a search answer that is not JSON are thrown.
    QCoro::Task<std::vector<SubtitleInfoPtr>> searchSubtitle(std::optional<QString> query,
                                                             QStringList languages) override;
    QCoro::Task<std::vector<std::shared_ptr<URLSubtitleInfo>>> loadDetails(QString assrtSubID);

    // The entry ids of a search answer; throws service_answer::NotJson.
    static std::vector<int64_t> readSearch(const QByteArray& body);
    // The files of a detail answer; a body that is not JSON gives none.
    static std::vector<File> readDetail(const QByteArray& body);

private:
    QCoro::Task<std::vector<File>> fetchDetails(QString assrtSubID);
    QCoro::Task<QByteArray> post(QString path, QString key, QString value);

    QString m_token;
    std::vector<SubtitleInfoPtr> m_infos;
};

}  // namespace tessel
