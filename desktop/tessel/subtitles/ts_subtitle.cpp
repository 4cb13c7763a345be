/*
 * Takes subtitle bytes through decoding, format detection and reading, and answers time lookups on
 * the result. The asynchronous parse() only obtains the bytes and hands them to the synchronous
 * one, which offers one scanner to freshly made readers in list order. The list of reader
 * factories is shared by the whole process and guarded by a mutex; the parts belong to each
 * object.
 */
#include "desktop/tessel/subtitles/ts_subtitle.h"

#include "desktop/tessel/subtitles/ass_parse.h"
#include "desktop/tessel/subtitles/srt_parse.h"
#include "desktop/tessel/subtitles/subtitle_error.h"
#include "desktop/tessel/subtitles/text_decoder.h"
#include "desktop/tessel/subtitles/url_operations.h"
#include "desktop/tessel/subtitles/vtt_parse.h"

#include <QMutex>

namespace tessel {

namespace {

QMutex& parsersMutex() {
    static QMutex mutex;
    return mutex;
}

// Filled with the defaults on first use. Callers hold parsersMutex() while they use the returned
// reference.
std::vector<TSSubtitle::ParserFactory>& parserList() {
    static std::vector<TSSubtitle::ParserFactory> list = TSSubtitle::defaultSubtitleParses();
    return list;
}

}  // namespace

std::vector<SubtitlePartPtr> TSSubtitle::search(double time) const {
    std::vector<SubtitlePartPtr> found;
    // Stopping early relies on `parts` being ordered by start, as TSParseProtocol::parse() leaves
    // it. Code that fills the public list by hand must keep that order, or later matches are
    // missed.
    for (const SubtitlePartPtr& part : parts) {
        if (*part == time)
            found.push_back(part);
        else if (part->start > time)
            break;
    }
    return found;
}

QCoro::Task<> TSSubtitle::parse(QUrl url, std::optional<QString> userAgent,
                                std::optional<QByteArray> encoding) {
    const QByteArray bytes = co_await data(url, userAgent);
    parse(bytes, encoding);
}

std::optional<QString> TSSubtitle::decodeText(const QByteArray& data,
                                              const std::optional<QByteArray>& encoding) {
    // The order matters because the first success wins. UTF-16 comes last since it refuses only
    // odd lengths and unpaired surrogates, so it would claim many buffers meant for the others. A
    // given encoding takes the place of UTF-8 in the list.
    for (const QByteArray& name : {encoding.value_or(QByteArrayLiteral("UTF-8")), QByteArrayLiteral("BIG5"),
                                   QByteArrayLiteral("GB18030"), QByteArrayLiteral("UTF-16")}) {
        if (auto text = TextDecoder::decode(data, name)) return text;
    }
    return std::nullopt;
}

void TSSubtitle::parse(const QByteArray& data, const std::optional<QByteArray>& encoding) {
    auto text = decodeText(data, encoding);
    if (!text) throw SubtitleError(SubtitleError::subtitleUnEncoding);
    TextScanner scanner(std::move(*text));
    // A byte-order mark and other leading control characters are not part of any format.
    scanner.scanCharacters(&TextScanner::isControl);
    // Readers that decline may already have moved the scanner; the next one starts from there.
    for (const ParserFactory& factory : subtitleParses()) {
        std::unique_ptr<TSParseProtocol> parser = factory();
        if (!parser || !parser->canParse(scanner)) continue;
        // The old parts are replaced before the empty check, so a reader that finds no cue leaves
        // the list empty. A decoding failure or an unrecognized format throws earlier and keeps
        // the old parts.
        parts = parser->parse(scanner);
        if (parts.empty()) throw SubtitleError(SubtitleError::subtitleUnParse);
        return;
    }
    throw SubtitleError(SubtitleError::subtitleFormatUnSupport);
}

// Returns a copy, so the factories and readers run without the lock and a list set meanwhile
// affects only later calls.
std::vector<TSSubtitle::ParserFactory> TSSubtitle::subtitleParses() {
    QMutexLocker lock(&parsersMutex());
    return parserList();
}

void TSSubtitle::setSubtitleParses(std::vector<ParserFactory> parsers) {
    QMutexLocker lock(&parsersMutex());
    parserList() = std::move(parsers);
}

std::vector<TSSubtitle::ParserFactory> TSSubtitle::defaultSubtitleParses() {
    return {[] { return std::make_unique<AssParse>(); }, [] { return std::make_unique<VTTParse>(); },
            [] { return std::make_unique<SrtParse>(); }};
}

}  // namespace tessel
