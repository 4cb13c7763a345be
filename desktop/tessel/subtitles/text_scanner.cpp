/*
 * Reads tokens from a text by moving one cursor forward. Each scan first asks skipped() where the
 * token would begin, measures or matches from there, and stores m_pos only once it has a result,
 * which is how a failed read leaves the cursor alone. Number reads work in two steps:
 * decimalLength() finds the extent, then a converter reads an ASCII copy of just that slice. The
 * view-returning reads do the work and the QString versions copy their result, so views stay
 * usable only as long as the scanned text does.
 */
#include "desktop/tessel/subtitles/text_scanner.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace tessel {

namespace {

// Accepts only 0 to 9, where QChar::isDigit would also take digits of other scripts that the
// converters cannot read.
bool isAsciiDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

int hexValue(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

// Length of a decimal number at `from`: sign, digits, fraction, exponent; 0 when none stands there.
qsizetype decimalLength(QStringView s, qsizetype from, bool allowFraction) {
    qsizetype i = from;
    const qsizetype n = s.size();
    if (i < n && (s[i] == u'+' || s[i] == u'-')) ++i;
    qsizetype digits = 0;
    while (i < n && isAsciiDigit(s[i])) ++i, ++digits;
    // A point counts only with a digit on at least one side, so ".5" and "5." are numbers while a
    // lone "." is not.
    if (allowFraction && i < n && s[i] == u'.') {
        qsizetype j = i + 1;
        qsizetype fraction = 0;
        while (j < n && isAsciiDigit(s[j])) ++j, ++fraction;
        if (digits + fraction > 0) {
            i = j;
            digits += fraction;
        }
    }
    if (digits == 0) return 0;
    // The exponent is taken only when digits follow it. "5em" therefore measures 1 and leaves "em"
    // for the next read, while "5e-3" measures 4.
    if (allowFraction && i < n && (s[i] == u'e' || s[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && (s[j] == u'+' || s[j] == u'-')) ++j;
        qsizetype expDigits = 0;
        while (j < n && isAsciiDigit(s[j])) ++j, ++expDigits;
        if (expDigits > 0) i = j;
    }
    return i - from;
}

// Copies ASCII text into `buffer` (NUL-terminated); false for other characters or long texts.
bool toAscii(QStringView s, char (&buffer)[512]) {
    // The strict bound keeps one byte of the buffer for the terminating NUL, so the longest text
    // accepted has 511 characters.
    if (s.isEmpty() || s.size() >= qsizetype(sizeof buffer)) return false;
    qsizetype len = 0;
    for (QChar c : s) {
        // An embedded NUL would end the C string early and hide whatever follows it.
        if (c.unicode() == 0 || c.unicode() > 0x7f) return false;
        buffer[len++] = static_cast<char>(c.unicode());
    }
    buffer[len] = 0;
    return true;
}

// strtod in the C locale: Qt sets the C library's locale from the user's, so plain strtod would
// read "1,5" in some languages.
std::optional<double> cStrtod(QStringView s) {
    // Created once on first use and kept for the life of the process, since building a locale for
    // every number would be costly.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    char buffer[512];
    if (!toAscii(s, buffer)) return std::nullopt;
    char* end = nullptr;
    const double value = strtod_l(buffer, &end, cLocale);
    // The conversion must use up the whole text: "1.5x" stops before the x and gives nothing.
    if (end != buffer + s.size()) return std::nullopt;
    return value;
}

// A plain decimal as decimalLength() measured it, read exactly as strtod reads it (both round
// correctly) but without the C library's locale machinery: every cue time comes here.
std::optional<double> plainDecimal(QStringView s) {
    char buffer[512];
    if (!toAscii(s, buffer)) return std::nullopt;
    // std::from_chars accepts a minus but no leading plus, so the plus is stepped over here.
    const char* begin = buffer[0] == '+' ? buffer + 1 : buffer;
    const char* last = buffer + s.size();
    double value = 0;
    const auto [end, ec] = std::from_chars(begin, last, value);
    // Out of range: strtod's answer (infinity or zero, with its sign) is what readers always had.
    if (ec == std::errc::result_out_of_range) return cStrtod(s);
    if (ec != std::errc() || end != last) return std::nullopt;
    return value;
}

template <typename T>
std::optional<T> integerFromAscii(QStringView s) {
    char buffer[512];
    if (!toAscii(s, buffer)) return std::nullopt;
    const char* begin = buffer[0] == '+' ? buffer + 1 : buffer;
    const char* last = buffer + s.size();
    T value{};
    const auto [end, ec] = std::from_chars(begin, last, value);
    // This check comes before the range check because from_chars moves past all matching digits
    // even when the value overflows. As int, "3000000000" ends at `last` and then saturates to
    // 2147483647, while trailing text is refused.
    if (end != last) return std::nullopt;
    // The platform saturates an integer that does not fit.
    if (ec == std::errc::result_out_of_range)
        return buffer[0] == '-' ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    if (ec != std::errc()) return std::nullopt;
    return value;
}

}  // namespace

// m_text views m_owned, so m_owned must stay declared before it in the class: members are
// initialized in declaration order.
TextScanner::TextScanner(QString text) : m_owned(std::move(text)), m_text(m_owned) {}

// m_owned stays empty here and no text is copied.
TextScanner::TextScanner(QStringView text, Borrowed) : m_text(text) {}

bool TextScanner::isWhitespace(QChar c) {
    // Below 0x80 the space is the only separator: the category lookup is for the rest.
    const char16_t u = c.unicode();
    if (u < 0x80) return u == '\t' || u == ' ';
    return c.category() == QChar::Separator_Space;
}

bool TextScanner::isWhitespaceOrNewline(QChar c) { return isWhitespace(c) || isNewline(c); }

bool TextScanner::isControl(QChar c) {
    const auto cat = c.category();
    return cat == QChar::Other_Control || cat == QChar::Other_Format;
}

// Clamping keeps m_pos within 0 and the text size, which the index loops and the remaining-length
// arithmetic rely on.
void TextScanner::setLocation(qsizetype pos) { m_pos = std::clamp<qsizetype>(pos, 0, m_text.size()); }

// Gives the position where the next token would start without moving the cursor, so that callers
// can still fail cleanly. With a null skip set it is the cursor itself.
qsizetype TextScanner::skipped() const {
    qsizetype i = m_pos;
    if (m_skip)
        while (i < m_text.size() && m_skip(m_text[i])) ++i;
    return i;
}

bool TextScanner::isAtEnd() const { return skipped() >= m_text.size(); }

bool TextScanner::scanString(QStringView literal) {
    const qsizetype i = skipped();
    // An empty literal is refused, so a successful match has moved the cursor past at least one
    // character.
    if (literal.isEmpty() || m_text.size() - i < literal.size()) return false;
    if (m_text.mid(i, literal.size()).compare(literal, Qt::CaseInsensitive) != 0) return false;
    m_pos = i + literal.size();
    return true;
}

std::optional<QStringView> TextScanner::scanUpToStringView(QStringView literal) {
    const qsizetype i = skipped();
    if (i >= m_text.size()) return std::nullopt;
    // A literal without letters reads the same in either case: the plain search is quicker.
    const bool cased = std::any_of(literal.begin(), literal.end(),
                                   [](QChar c) { return c.toLower() != c || c.toUpper() != c; });
    qsizetype found =
        literal.isEmpty() ? -1 : m_text.indexOf(literal, i, cased ? Qt::CaseInsensitive : Qt::CaseSensitive);
    if (found < 0) found = m_text.size();
    // A literal standing right at the start yields nothing, and the cursor also stays in front of
    // any skipped characters.
    if (found == i) return std::nullopt;
    // The cursor stops before the literal, which the caller must scan itself to get past it. When
    // the literal is missing, the read takes everything to the end.
    m_pos = found;
    return m_text.mid(i, found - i);
}

std::optional<QString> TextScanner::scanUpToString(QStringView literal) {
    const auto read = scanUpToStringView(literal);
    return read ? std::optional<QString>(read->toString()) : std::nullopt;
}

std::optional<QString> TextScanner::scanCharacters(CharacterSet set) {
    const qsizetype i = skipped();
    qsizetype j = i;
    while (j < m_text.size() && set(m_text[j])) ++j;
    if (j == i) return std::nullopt;
    m_pos = j;
    return m_text.mid(i, j - i).toString();
}

// Shared loop of the "up to" reads that stop at a character. Stop is a template parameter so that
// both a function pointer and a lambda can be passed.
template <typename Stop>
std::optional<QStringView> TextScanner::scanUpTo(Stop stop) {
    const qsizetype i = skipped();
    qsizetype j = i;
    while (j < m_text.size() && !stop(m_text[j])) ++j;
    if (j == i) return std::nullopt;
    m_pos = j;
    return m_text.mid(i, j - i);
}

std::optional<QStringView> TextScanner::scanUpToCharactersView(CharacterSet set) { return scanUpTo(set); }

// The default skip set contains line breaks, so blank lines are passed over first: from
// "\n\nabc\ndef" this reads "abc". With skipping off, a blank line gives nothing and the cursor
// stays on its line break.
std::optional<QStringView> TextScanner::scanRestOfLineView() {
    return scanUpTo([](QChar c) { return isNewline(c); });
}

std::optional<QString> TextScanner::scanRestOfLine() {
    const auto read = scanRestOfLineView();
    return read ? std::optional<QString>(read->toString()) : std::nullopt;
}

std::optional<QString> TextScanner::scanUpToCharacters(CharacterSet set) {
    const auto read = scanUpToCharactersView(set);
    return read ? std::optional<QString>(read->toString()) : std::nullopt;
}

// Fractions are not part of the extent, so "12.5" gives 12 and leaves ".5" unread.
std::optional<qint64> TextScanner::scanInt64() {
    const qsizetype i = skipped();
    const qsizetype len = decimalLength(m_text, i, false);
    if (len == 0) return std::nullopt;
    const auto value = integerFromAscii<qint64>(m_text.mid(i, len));
    if (!value) return std::nullopt;
    m_pos = i + len;
    return value;
}

std::optional<int> TextScanner::scanInt() {
    const qsizetype i = skipped();
    const qsizetype len = decimalLength(m_text, i, false);
    if (len == 0) return std::nullopt;
    const auto value = integerFromAscii<int>(m_text.mid(i, len));
    if (!value) return std::nullopt;
    m_pos = i + len;
    return value;
}

// A text that starts like a number is enough: "1.5s" gives 1.5 and leaves the cursor on the s.
std::optional<double> TextScanner::scanDouble() {
    const qsizetype i = skipped();
    const qsizetype len = decimalLength(m_text, i, true);
    if (len == 0) return std::nullopt;
    const auto value = plainDecimal(m_text.mid(i, len));
    if (!value) return std::nullopt;
    m_pos = i + len;
    return value;
}

std::optional<float> TextScanner::scanFloat() {
    const auto value = scanDouble();
    if (!value) return std::nullopt;
    return static_cast<float>(*value);
}

std::optional<quint32> TextScanner::scanHexInt() {
    const qsizetype start = skipped();
    qsizetype i = start;
    const qsizetype n = m_text.size();
    // The prefix is dropped only when a hex digit follows it. "0x1F" gives 31, while "0xg" reads
    // the 0 alone and leaves the cursor on the x.
    if (i + 2 < n && m_text[i] == u'0' && (m_text[i + 1] == u'x' || m_text[i + 1] == u'X') &&
        hexValue(m_text[i + 2]) >= 0)
        i += 2;
    quint64 value = 0;
    qsizetype digits = 0;
    while (i < n && hexValue(m_text[i]) >= 0) {
        // Clamping at every digit keeps the product far below the 64-bit limit however long the
        // run is. A value that has reached 0xffffffff stays there, and the remaining digits are
        // still consumed.
        value = std::min<quint64>(value * 16 + hexValue(m_text[i]), 0xffffffffULL);
        ++i, ++digits;
    }
    if (digits == 0) return std::nullopt;
    m_pos = i;
    return static_cast<quint32>(value);
}

std::optional<double> parseNumberText(QStringView text) {
    // strtod passes over leading white space by itself, so it has to be refused here; trailing
    // characters are caught by the end check in cStrtod().
    if (text.isEmpty() || TextScanner::isWhitespaceOrNewline(text.front())) return std::nullopt;
    return cStrtod(text);
}

}  // namespace tessel
