/*
 * Turns counts, codes, durations, clock times, alignments, colours and dates into text or back.
 * The raw-value functions come in pairs: one writes a stored form, with an empty text for values
 * that have none, and its partner reads that form. Readers answer unknown text with no value,
 * except for colours, which fall back to black, and durations, where unreadable numbers count as
 * 0.
 */
#include "desktop/tessel/subtitles/format_utils.h"

#include "desktop/tessel/subtitles/text_scanner.h"

#include <QLocale>
#include <QTimeZone>
#include <cmath>

namespace tessel {

namespace {

// QString::asprintf always writes a full stop; the user's separator replaces it.
QString withLocaleSeparator(QString text) {
    const QString point = QLocale().decimalPoint();
    // Each full stop is replaced, so the text passed in may hold just the decimal one.
    if (point != u".") text.replace(u'.', point);
    return text;
}

const QDateTime& referenceDate() {
    static const QDateTime date(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    return date;
}

}  // namespace

// 1500000 gives 1.5M, 12345 gives 12.3K and 9999 stays 9999, with the user's decimal separator.
QString kmFormatted(double value) {
    if (value >= 1'000'000) return withLocaleSeparator(QString::asprintf("%.1fM", value / 1'000'000));
    if (value >= 10'000 && value <= 999'999)
        return withLocaleSeparator(QString::asprintf("%.1fK", value / 1'000));
    return withLocaleSeparator(QString::asprintf("%.0f", value));
}

QString fourCharString(quint32 code) {
    QString out;
    // The highest byte comes first and a zero byte ends the text: 0x61626300 gives abc.
    for (int shift = 24; shift >= 0; shift -= 8) {
        const auto byte = static_cast<unsigned char>((code >> shift) & 0xff);
        if (byte == 0) break;
        out += byte <= 0x7f ? QChar(byte) : QChar(QChar::ReplacementCharacter);
    }
    return out;
}

double parseDuration(QStringView text) {
    // The non-empty pieces between colons, counted without splitting (every cue's times come here).
    qsizetype pieces = 0;
    bool inPiece = false;
    for (QChar c : text) {
        if (c == u':')
            inPiece = false;
        else if (!inPiece) {
            inPiece = true;
            ++pieces;
        }
    }
    TextScanner scanner(text, TextScanner::Borrowed{});
    const auto number = [&scanner] { return scanner.scanDouble().value_or(0); };
    double hours = 0;
    // 01:02:03,500 has three pieces and gives 3600 + 120 + 3 + 0.5 = 3723.5; 02:03,500 has two, so
    // its first number is minutes and the result is 123.5.
    if (pieces >= 3) {
        hours = number();
        scanner.scanString(u":");
    }
    const double minutes = number();
    scanner.scanString(u":");
    const double seconds = number();
    if (!scanner.scanString(u",")) scanner.scanString(u".");
    const double milliseconds = number();
    return hours * 3600 + minutes * 60 + seconds + milliseconds / 1000;
}

QString systemClockTime(bool second) { return systemClockTime(second, QTime::currentTime()); }

// The time is a parameter, so the result depends on the arguments alone; five past nine gives
// 09:05.
QString systemClockTime(bool second, const QTime& now) {
    return second ? QString::asprintf("%02i:%02i:%02i", now.hour(), now.minute(), now.second())
                  : QString::asprintf("%02i:%02i", now.hour(), now.minute());
}

QString horizontalAlignmentRawValue(Qt::Alignment alignment) {
    // Vertical flags are masked off first, so a combined alignment works; justified or no
    // horizontal flag gives an empty text.
    const auto h = alignment & Qt::AlignHorizontal_Mask;
    if (h == Qt::AlignLeading || h == Qt::AlignLeft) return QStringLiteral("Leading");
    if (h == Qt::AlignHCenter) return QStringLiteral("Center");
    if (h == Qt::AlignTrailing || h == Qt::AlignRight) return QStringLiteral("Trailing");
    return {};
}

std::optional<Qt::Alignment> horizontalAlignmentFromRawValue(const QString& text) {
    if (text == u"Leading") return Qt::AlignLeading;
    if (text == u"Center") return Qt::AlignHCenter;
    if (text == u"Trailing") return Qt::AlignTrailing;
    return std::nullopt;
}

QString verticalAlignmentRawValue(Qt::Alignment alignment) {
    const auto v = alignment & Qt::AlignVertical_Mask;
    if (v == Qt::AlignTop) return QStringLiteral("Top");
    if (v == Qt::AlignVCenter) return QStringLiteral("Center");
    if (v == Qt::AlignBottom) return QStringLiteral("Bottom");
    return {};
}

std::optional<Qt::Alignment> verticalAlignmentFromRawValue(const QString& text) {
    if (text == u"Top") return Qt::AlignTop;
    if (text == u"Center") return Qt::AlignVCenter;
    if (text == u"Bottom") return Qt::AlignBottom;
    return std::nullopt;
}

QString colorRawValue(const QColor& color) {
    return color.isValid() ? color.name(QColor::HexArgb) : QString();
}

QColor colorFromRawValue(const QString& text) {
    // The length and # test admits the #AARRGGBB form that colorRawValue writes; fromString alone
    // would also take colour names and shorter forms.
    if (text.size() == 9 && text.front() == u'#') {
        const QColor color = QColor::fromString(text);
        if (color.isValid()) return color;
    }
    return Qt::black;
}

QString dateRawValue(const QDateTime& date) {
    if (!date.isValid()) return {};
    const double seconds = referenceDate().msecsTo(date) / 1000.0;
    // 17 significant digits let a double read back unchanged; one day after the reference date
    // gives 86400.
    return QString::number(seconds, 'g', 17);
}

std::optional<QDateTime> dateFromRawValue(const QString& text) {
    const auto seconds = parseNumberText(text.trimmed());
    // The bound keeps the product with 1000 at 1e17 or below, well inside qint64, before llround
    // converts it.
    if (!seconds || !std::isfinite(*seconds) || std::abs(*seconds) > 1e14) return std::nullopt;
    return referenceDate().addMSecs(static_cast<qint64>(std::llround(*seconds * 1000)));
}

}  // namespace tessel
