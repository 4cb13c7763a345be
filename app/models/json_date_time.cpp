/*
 * Turns date-time texts into QDateTime values and back. A pattern splits the text, the date and
 * time are range-checked, and the zone then selects local time, UTC or an offset converted to UTC.
 * An unreadable text gives an invalid value, which requireDateTime turns into an error naming the
 * key.
 */
#include "app/models/json_date_time.h"

#include <QRegularExpression>

#include "app/models/json_read.h"

namespace app::json {

QDateTime parseDateTime(const QString& text) {
    // Date, then optionally "T" or a blank and the time with optional fractions, then a zone.
    static const QRegularExpression form(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})(?:[T ](\d{2}):(\d{2})(?::(\d{2})(?:[.,](\d{1,9}))?)?\s*(Z|[+-]\d{2}(?::?\d{2})?)?)?$)"));
    const QRegularExpressionMatch m = form.match(text.trimmed());
    if (!m.hasMatch()) return {};
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // Fractions beyond milliseconds are cut, as the time keeps milliseconds only.
    const QString fraction = (m.captured(7) + u"000"_qs).left(3);
    // Groups that did not match convert to 0, so a bare date means midnight. A fraction "5" is
    // padded to "5000" and cut to "500", giving 500 ms.
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(), fraction.toInt());
    // The pattern checks digit counts alone; 2024-02-30 matches it and is refused here.
    if (!date.isValid() || !time.isValid()) return {};
    const QString zone = m.captured(8);
    if (zone.isEmpty()) return QDateTime(date, time, Qt::LocalTime);
    if (zone == u"Z"_qs) return QDateTime(date, time, Qt::UTC);
    // Without the colon, "+05:30" and "+0530" both give 5 hours and 30 minutes, an offset of 19800
    // seconds; "+05" has no minute digits and gets 0.
    const QString digits = QString(zone).remove(u':');
    const int sign = digits.startsWith(u'-') ? -1 : 1;
    const int hours = digits.mid(1, 2).toInt();
    const int minutes = digits.size() > 3 ? digits.mid(3, 2).toInt() : 0;
    return QDateTime(date, time, Qt::OffsetFromUTC, sign * (hours * 3600 + minutes * 60)).toUTC();
}

QDateTime requireDateTime(const nlohmann::ordered_json& object, std::string_view key) {
    const std::string text = requireText(object, key);
    QDateTime value = parseDateTime(QString::fromStdString(text));
    if (!value.isValid())
        throw JsonReadError("type error: \"" + std::string(key) + "\" must be a date-time, not \"" + text +
                            "\"");
    return value;
}

std::string dateTimeText(const QDateTime& value) {
    if (value.timeSpec() == Qt::LocalTime) return value.toString(Qt::ISODateWithMs).toStdString();
    return value.toUTC().toString(Qt::ISODateWithMs).toStdString();
}

}  // namespace app::json
