#pragma once

#include "desktop/tessel/subtitles/ts_parse_protocol.h"
#include "desktop/tessel/subtitles/ts_subtitle_protocol.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <qcoro/qcorotask.h>
#include <vector>

namespace tessel {

// One loaded subtitle file: its parts in start order and the time lookup over them.
class TSSubtitle : public TSSubtitleProtocol {
public:
    // Makes a fresh reader for one file, so no reader state carries over between files or threads.
    using ParserFactory = std::function<std::unique_ptr<TSParseProtocol>()>;

    std::vector<SubtitlePartPtr> parts;

    // Every part covering `time`, in list order; the walk stops at the first part that starts later.
    std::vector<SubtitlePartPtr> search(double time) const override;

    // Reads a local file or fetches the URL (optional "User-Agent"), then parses the bytes.
    // Read and transport failures are thrown as UrlLoadError, parse failures as SubtitleError.
    QCoro::Task<> parse(QUrl url, std::optional<QString> userAgent = std::nullopt,
                        std::optional<QByteArray> encoding = std::nullopt);
    // Decodes with `encoding` (else UTF-8), then Big5, GB18030 and UTF-16, and lets the first reader
    // that accepts the text read it.
    void parse(const QByteArray& data, const std::optional<QByteArray>& encoding = std::nullopt);

    // The readers, in the order they are offered a text: ASS, WebVTT, SRT.
    static std::vector<ParserFactory> subtitleParses();
    static void setSubtitleParses(std::vector<ParserFactory> parsers);
    static std::vector<ParserFactory> defaultSubtitleParses();

    // The text of `data` in the first encoding of the fallback list that decodes all of it.
    static std::optional<QString> decodeText(const QByteArray& data,
                                             const std::optional<QByteArray>& encoding);
};

}  // namespace tessel
