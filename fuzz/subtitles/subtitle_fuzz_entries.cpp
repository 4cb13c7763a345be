/*
 * Runs the subtitle readers on raw bytes and aborts when a result breaks a rule. The entry points
 * share no state, and the exceptions they catch are accepted refusals. Parsing a subtitle goes
 * furthest: the bytes are read as a file and its parts are checked, then the same bytes are
 * decoded again to drive the ASS parser piece by piece.
 */
#include "fuzz/subtitles/subtitle_fuzz_entries.h"

#include "desktop/tessel/subtitles/ass_parse.h"
#include "desktop/tessel/subtitles/assrt_subtitle_data_souce.h"
#include "desktop/tessel/subtitles/color_utils.h"
#include "desktop/tessel/subtitles/format_utils.h"
#include "desktop/tessel/subtitles/open_subtitle_data_souce.h"
#include "desktop/tessel/subtitles/override_tag_styling.h"
#include "desktop/tessel/subtitles/playlist_reader.h"
#include "desktop/tessel/subtitles/service_answer.h"
#include "desktop/tessel/subtitles/shooter_subtitle_data_souce.h"
#include "desktop/tessel/subtitles/subtitle_error.h"
#include "desktop/tessel/subtitles/ts_subtitle.h"

#include <QByteArray>
#include <cstdlib>

namespace tessel::fuzz {

namespace {

QByteArray bytesOf(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

}  // namespace

void readServiceAnswer(const uint8_t* data, size_t size) {
    const QByteArray bytes = bytesOf(data, size);
    // A relative or empty link has no scheme and so fails here as well.
    const auto checkLink = [](const QUrl& url) {
        const QString scheme = url.scheme().toLower();
        if (!url.isValid() || (scheme != u"http" && scheme != u"https")) std::abort();
    };
    // Each reader has its own try block, so a refusal by one does not keep the next from seeing
    // the bytes.
    try {
        for (const auto& offer : ShooterSubtitleDataSouce::readAnswer(bytes)) checkLink(offer.link);
    } catch (const service_answer::NotJson&) {
    }
    try {
        AssrtSubtitleDataSouce::readSearch(bytes);
    } catch (const service_answer::NotJson&) {
    }
    try {
        OpenSubtitleDataSouce::readSearch(bytes);
    } catch (const service_answer::NotJson&) {
    }
    // This reader and the next stand outside a try block, so a NotJson from either would end the
    // process.
    for (const auto& file : AssrtSubtitleDataSouce::readDetail(bytes)) checkLink(file.url);
    if (const auto download = OpenSubtitleDataSouce::readDownload(bytes)) checkLink(download->link);
}

void parseSubtitleBytes(const uint8_t* data, size_t size) {
    const QByteArray bytes = bytesOf(data, size);
    TSSubtitle subtitle;
    try {
        subtitle.parse(bytes);
    } catch (const SubtitleError& error) {
        // A file refused with this code must leave no parts behind; other codes are not held to
        // that.
        if (error.code() == SubtitleError::subtitleUnParse && !subtitle.parts.empty()) std::abort();
        return;
    }
    // Success means at least one part, which front and back below rely on.
    if (subtitle.parts.empty()) std::abort();
    // Parts must be in order of start time; equal starts are allowed.
    for (size_t i = 1; i < subtitle.parts.size(); ++i)
        if (subtitle.parts[i]->start < subtitle.parts[i - 1]->start) std::abort();
    for (const SubtitlePartPtr& part : {subtitle.parts.front(), subtitle.parts.back()}) {
        for (const SubtitlePartPtr& found : subtitle.search(part->start))
            if (!(*found == part->start)) std::abort();
    }

    // The embedded-stream path: a header, then event lines without times, one at a time.
    const auto text = TSSubtitle::decodeText(bytes, std::nullopt);
    if (!text) return;
    TextScanner scanner(*text);
    AssParse parser;
    if (!parser.canParse(scanner)) return;
    // Bounds the work on one input to 64 events.
    for (int i = 0; i < 64 && !scanner.isAtEnd(); ++i) {
        const qsizetype before = scanner.location();
        parser.parsePart(scanner);
        // Without progress, the next turn would only read the same place again.
        if (scanner.location() == before) break;
    }
}

void parsePlaylistBytes(const uint8_t* data, size_t size) {
    const auto entries = PlaylistReader::parsePlaylist(bytesOf(data, size));
    for (const PlaylistEntry& entry : entries)
        if (!entry.url.isValid()) std::abort();
}

void styleCueText(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(bytesOf(data, size));
    TextPosition position;
    const AttributedText styled = OverrideTagStyling::build(text, position, TextAttributes{});
    // Styling may take tags out of the text but must not add to it.
    if (styled.length() > text.size()) std::abort();
    parseDuration(text);
    assColor(text);
}

}  // namespace tessel::fuzz
