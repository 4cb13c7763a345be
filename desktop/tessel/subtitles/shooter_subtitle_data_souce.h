#pragma once

#include "desktop/tessel/subtitles/subtitle_data_souce.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <vector>

namespace tessel {

// Subtitles for a local video file from the Shooter service, found by a hash of four blocks of
// the file. Off unless a host lists it and sets the service's address (https). The request
// names the file by its file name only, unless the user asked to share its full path.
class ShooterSubtitleDataSouce : public FileURLSubtitleDataSouce {
public:
    // The service's address; none set means no request is made.
    static inline QUrl baseURL;

    // One subtitle link of the answer with its offer's delay in seconds.
    struct Offer {
        QString linkText;
        QUrl link;
        double delay = 0;
    };

    std::vector<SubtitleInfoPtr> infos() const override { return m_infos; }
    void setInfos(std::vector<SubtitleInfoPtr> infos) { m_infos = std::move(infos); }
    // Transport failures and an answer that is not JSON are thrown.
    QCoro::Task<std::vector<SubtitleInfoPtr>> searchSubtitle(std::optional<QUrl> fileURL) override;

    // Whether "pathinfo" carries the file's full local path (the user's choice) or its name.
    bool sendsLocalPath = false;

    // The offers of an answer in answer order; throws service_answer::NotJson.
    static std::vector<Offer> readAnswer(const QByteArray& body);

private:
    std::vector<SubtitleInfoPtr> m_infos;
};

// The Shooter hash of a local file: the MD5s of 4096 bytes at 4096, two thirds, one third and
// 8192 before the end, as lower-case hex joined by ";"; empty for a file under 12288 bytes or
// one that cannot be read. Blocking (16 KiB of reads).
QString shooterFilehash(const QString& path);

}  // namespace tessel
