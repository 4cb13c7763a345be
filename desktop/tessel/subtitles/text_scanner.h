#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace tessel {

// A forward cursor over one text with the reading rules every subtitle and playlist reader relies
// on: before each read it passes over its skip set (white space and line breaks unless switched
// off), literals match without regard to letter case, "up to" reads cross line breaks and yield
// nothing when no character was read, and a failed read consumes nothing. Positions count UTF-16
// units.
class TextScanner {
public:
    using CharacterSet = bool (*)(QChar);

    explicit TextScanner(QString text);
    // Reads a text owned by the caller, which keeps it alive and unchanged while this reads it.
    struct Borrowed {};
    TextScanner(QStringView text, Borrowed);
    // A scanner points into its own text: it is neither copied nor moved.
    TextScanner(const TextScanner&) = delete;
    TextScanner& operator=(const TextScanner&) = delete;

    // The character sets of the readers.
    static constexpr bool isNewline(QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x0a && u <= 0x0d) || u == 0x85 || u == 0x2028 || u == 0x2029;
    }
    static bool isWhitespace(QChar c);  // spaces (Zs) and tab, not line breaks
    static bool isWhitespaceOrNewline(QChar c);
    static bool isControl(QChar c);  // Cc and Cf, which holds the byte-order mark

    QStringView string() const { return m_text; }
    qsizetype location() const { return m_pos; }
    void setLocation(qsizetype pos);

    // Skipping: the default set, or nothing at all.
    CharacterSet charactersToBeSkipped() const { return m_skip; }
    void setCharactersToBeSkipped(CharacterSet set) { m_skip = set; }

    // True when only characters of the skip set are left.
    bool isAtEnd() const;

    bool scanString(QStringView literal);
    std::optional<QString> scanUpToString(QStringView literal);
    std::optional<QString> scanCharacters(CharacterSet set);
    std::optional<QString> scanUpToCharacters(CharacterSet set);
    // The same reads as views into the scanned text, for readers that keep only some of them.
    std::optional<QStringView> scanUpToStringView(QStringView literal);
    std::optional<QStringView> scanUpToCharactersView(CharacterSet set);
    // The rest of the line (up to a line break or the end): every reader's most frequent read.
    std::optional<QString> scanRestOfLine();
    std::optional<QStringView> scanRestOfLineView();
    std::optional<qint64> scanInt64();
    std::optional<int> scanInt();
    std::optional<double> scanDouble();
    std::optional<float> scanFloat();
    // Hexadecimal digits with an optional "0x"; saturates at the largest value like the platform.
    std::optional<quint32> scanHexInt();

private:
    qsizetype skipped() const;
    template <typename Stop>
    std::optional<QStringView> scanUpTo(Stop stop);

    QString m_owned;
    QStringView m_text;
    qsizetype m_pos = 0;
    CharacterSet m_skip = &TextScanner::isWhitespaceOrNewline;
};

// A whole text as one decimal number (C locale, no surrounding white space), else nothing.
std::optional<double> parseNumberText(QStringView text);

}  // namespace tessel
