/*
 * Turns seconds into zero-padded clock text in the layout the TimeType picks. The floating-point
 * overload rounds up and hands over to the integer one.
 */
#include "desktop/tessel/engine/core/format_text.h"

#include <cmath>

namespace tessel {

namespace {
QString twoDigits(int64_t value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }
}  // namespace

QString toString(int64_t s, TimeType type) {
    switch (type) {
        case TimeType::min:
            // Minutes do not wrap at an hour: 3725 gives "62:05".
            return twoDigits(s / 60) + ':' + twoDigits(s % 60);
        case TimeType::hour: {
            const int64_t hours = s / 3600;
            // For 3725, hours is 1, the minutes are 62 - 60 = 2 and the result is "1:02:05".
            return QString::number(hours) + ':' + twoDigits(s / 60 - hours * 60) + ':' + twoDigits(s % 60);
        }
        case TimeType::minOrHour:
            // 3599 still gives "59:59"; 3600 gives "1:00:00".
            return toString(s, s > 3599 ? TimeType::hour : TimeType::min);
        case TimeType::millisecond: {
            const int64_t c = s * 100;
            const int64_t hours = (c / 360000) % 60;
            const QString rest =
                twoDigits((c / 6000) % 60) + ':' + twoDigits((c / 100) % 60) + '.' + twoDigits(c % 100);
            return hours < 1 ? rest : QString::number(hours) + ':' + rest;
        }
    }
    return {};
}

QString toString(double seconds, TimeType type) {
    // Casting NaN or infinity to an integer is undefined, so both show as zero.
    if (!std::isfinite(seconds)) return toString(int64_t{0}, type);
    return toString(static_cast<int64_t>(std::ceil(seconds)), type);
}

}  // namespace tessel
