#pragma once

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace tessel {

// A number as short text: "2.5M", "10.0K", "9999"; the decimal separator is the user's.
QString kmFormatted(double value);

// A four-character code, most significant byte first, ending early at a zero byte ("avc1").
// Bytes above 0x7F become U+FFFD.
QString fourCharString(quint32 code);

// Seconds of an SRT, WebVTT or ASS time stamp: "00:01:02,500", "00:01:02.500", "0:00:01.25",
// "01:02.5"; missing numbers count as 0.
double parseDuration(QStringView text);

// The wall-clock time as "HH:mm", or "HH:mm:ss" with seconds.
QString systemClockTime(bool second);
QString systemClockTime(bool second, const QTime& now);

// A bottom-up merge sort with two buffers. With a strict order, equal elements come out right run
// first, so equal elements do not keep their input order; the subtitle readers order their parts
// by start time with it and rely on that order.
template <typename T, typename IsOrderedBefore>
std::vector<T> mergeSortBottomUp(const std::vector<T>& list, IsOrderedBefore isOrderedBefore) {
    const size_t count = list.size();
    if (count < 2) return list;
    std::vector<T> read = list;
    std::vector<T> write = list;
    for (size_t width = 1; width < count; width *= 2) {
        for (size_t i = 0; i < count; i += 2 * width) {
            const size_t mid = std::min(i + width, count);
            const size_t last = std::min(i + 2 * width, count);
            size_t l = i, r = mid, k = i;
            while (l < mid && r < last)
                write[k++] = isOrderedBefore(read[l], read[r]) ? read[l++] : read[r++];
            while (l < mid) write[k++] = read[l++];
            while (r < last) write[k++] = read[r++];
        }
        read.swap(write);
        if (width > count / 2) break;  // the next width would cover the whole list anyway
    }
    return read;
}

// Text forms for values that are stored as text.
QString horizontalAlignmentRawValue(Qt::Alignment alignment);  // "Leading", "Center", "Trailing" or ""
std::optional<Qt::Alignment> horizontalAlignmentFromRawValue(const QString& text);
QString verticalAlignmentRawValue(Qt::Alignment alignment);  // "Top", "Center", "Bottom" or ""
std::optional<Qt::Alignment> verticalAlignmentFromRawValue(const QString& text);
// Colours are stored as "#AARRGGBB"; anything else reads back as black. Stored text is never
// deserialised into objects.
QString colorRawValue(const QColor& color);
QColor colorFromRawValue(const QString& text);
// Dates as a JSON number of seconds since 2001-01-01 00:00 UTC.
QString dateRawValue(const QDateTime& date);
std::optional<QDateTime> dateFromRawValue(const QString& text);

}  // namespace tessel
