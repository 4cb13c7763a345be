/*
 * Turns M3U text into entries, walking one scanner from top to bottom. The URL overload gets the
 * bytes and hands them to the bytes overload, which checks the first line and then calls parseM3U
 * until the text ends. Each call takes either one line it does not want or an entry with its
 * option lines and URL. parseM3U leaves the cursor after what it read even when it returns
 * nothing, so the loop goes on from there.
 */
#include "desktop/tessel/subtitles/playlist_reader.h"

#include "desktop/tessel/subtitles/text_decoder.h"
#include "desktop/tessel/subtitles/url_operations.h"

#include <charconv>

namespace tessel {

namespace {

// The shortest text that reads back as the same number, with ".0" after a whole number.
QString durationText(double value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return QString::number(value);
    QString text = QString::fromLatin1(buffer, end - buffer);
    // 10 becomes 10.0, while 2.5, 1e+20, nan and inf are left as they are; the tests for n and i
    // catch the last two.
    if (!text.contains(u'.') && !text.contains(u'e') && !text.contains(u'n') && !text.contains(u'i'))
        text += QStringLiteral(".0");
    return text;
}

}  // namespace

QCoro::Task<std::vector<PlaylistEntry>> PlaylistReader::parsePlaylist(QUrl url) {
    const QByteArray bytes = co_await data(url);
    std::vector<PlaylistEntry> entries = parsePlaylist(bytes);
    // With the playlist at /tv/list.m3u, ./a.ts becomes /tv/a.ts; other relative URLs stay as
    // written.
    for (PlaylistEntry& entry : entries)
        if (entry.url.path().startsWith(u"./")) entry.url = url.resolved(entry.url);
    co_return entries;
}

std::vector<PlaylistEntry> PlaylistReader::parsePlaylist(const QByteArray& bytes) {
    std::vector<PlaylistEntry> entries;
    const auto text = TextDecoder::decode(bytes, "UTF-8");
    if (!text) return entries;
    TextScanner scanner(*text);
    const auto first = scanner.scanRestOfLine();
    if (!first || !first->contains(u"#EXTM3U", Qt::CaseSensitive)) return entries;
    while (!scanner.isAtEnd()) {
        const qsizetype before = scanner.location();
        if (auto entry = parseM3U(scanner)) entries.push_back(std::move(*entry));
        // A call that took nothing would repeat for ever.
        if (scanner.location() == before) break;
    }
    return entries;
}

std::optional<PlaylistEntry> PlaylistReader::parseM3U(TextScanner& scanner) {
    if (!scanner.scanString(u"#EXTINF:")) {
        scanner.scanRestOfLine();
        return std::nullopt;
    }
    QMap<QString, QString> attributes;
    if (const auto duration = scanner.scanDouble())
        attributes.insert(QStringLiteral("duration"), durationText(*duration));

    // Attributes up to the comma; an unquoted value runs to the next double quote.
    while (!scanner.scanString(u",")) {
        if (scanner.isAtEnd()) break;
        const qsizetype before = scanner.location();
        // tvg-id="a1",News gives the key tvg-id and the value a1, and leaves the comma for the
        // loop's test.
        const auto key = scanner.scanUpToString(u"=");
        scanner.scanString(u"=\"");
        const auto value = scanner.scanUpToString(u"\"");
        scanner.scanString(u"\"");
        if (key && value) attributes.insert(*key, *value);
        if (scanner.location() == before) break;
    }
    const auto title = scanner.scanRestOfLine();

    while (scanner.scanString(u"#EXT")) {
        std::optional<QString> key;
        std::optional<QString> value;
        if (scanner.scanString(u"VLCOPT:")) {
            key = scanner.scanUpToString(u"=");
            scanner.scanString(u"=");
        } else {
            key = scanner.scanUpToString(u":");
            scanner.scanString(u":");
        }
        value = scanner.scanRestOfLine();
        // #EXTGRP:Movies is stored as GRP with the value Movies; a key already present has its
        // earlier value replaced.
        if (key && value) attributes.insert(*key, *value);
    }

    const auto urlText = scanner.scanRestOfLine();
    if (!urlText) return std::nullopt;
    const QUrl url(*urlText, QUrl::StrictMode);
    if (!url.isValid() || url.isEmpty()) return std::nullopt;
    // Without a title, the last part of the URL's path names the entry.
    return PlaylistEntry{title ? *title : url.fileName(), url, attributes};
}

}  // namespace tessel
