/*
 * Turns a course's expiry mode, unit count and date strings into the text of one label. lineText()
 * picks the wording by mode and is static, so it can be used without a widget. The constructor
 * shows that text as it stands, except for mode "2", where it builds rich text itself so that the
 * separator can be grey. Both ways send dates through _formattedDate(), which answers unreadable
 * input with an empty string.
 */
#include "app/screens/course_list/course_validity_text_widget.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

#include "app/flavors/flavor_config.h"

namespace app {

QString CourseValidityTextWidget::_formattedDate(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty()) return {};
    // Year, month and day, the year in four digits or in two (this century), perhaps followed by
    // a time.
    static const QRegularExpression pattern(u"^(\\d{4}|\\d{2})-(\\d{1,2})-(\\d{1,2})(?:[ T].*)?$"_qs);
    const QRegularExpressionMatch match = pattern.match(text->trimmed());
    if (!match.hasMatch()) return {};
    int year = match.captured(1).toInt();
    // "24-5-3" becomes 2024 and is written "03 May 2024".
    if (match.captured(1).size() == 2) year += 2000;
    const QDate date(year, match.captured(2).toInt(), match.captured(3).toInt());
    // The pattern checks digits, not the calendar: "2024-02-31" matches it and is turned away
    // here.
    if (!date.isValid()) return {};
    return QLocale(QLocale::English).toString(date, u"dd MMM yyyy"_qs);
}

QString CourseValidityTextWidget::lineText(const QString& expiryMode, const QString& validity,
                                           const QString& validityType,
                                           const std::optional<QString>& startDate,
                                           const std::optional<QString>& endDate) {
    if (expiryMode == u"0"_qs) {
        // The match is exact: "24" gives the exam wording, while "6" with "Months" gives "Validity
        // - 6 Months".
        if (!validity.trimmed().isEmpty() && validity == u"24"_qs) return u"Validity - Validity till exam"_qs;
        return u"Validity - "_qs + validity + u' ' + validityType;
    }
    if (expiryMode == u"1"_qs) return u"Validity - Lifetime"_qs;
    // A date that cannot be read leaves its place empty, but "Starts on", the separator and "Ends
    // on" stay.
    if (expiryMode == u"2"_qs)
        return u"Starts on "_qs + _formattedDate(startDate) + u" | "_qs + u"Ends on "_qs +
               _formattedDate(endDate);
    return u"Validity- "_qs + validity + u' ' + validityType;
}

CourseValidityTextWidget::CourseValidityTextWidget(const QString& expiryMode, const QString& validity,
                                                   const QString& validityType,
                                                   const std::optional<QString>& startDate,
                                                   const std::optional<QString>& endDate,
                                                   const std::optional<QString>& styleCss, QWidget* parent)
    : QLabel(parent) {
    setObjectName(u"CourseValidityTextWidget"_qs);
    setWordWrap(true);
    // Returning here leaves the label without text, so showing it later from outside would show an
    // empty line.
    if (!FlavorConfig::instance().showCourseValidityInDescription) {
        hide();
        return;
    }
    const QString css = styleCss.value_or(u"color: #FFA000; font-size: 14px; font-weight: bold;"_qs);
    if (expiryMode == u"2"_qs) {
        // The style comes from the server: escaped, it stays inside its attribute and cannot add
        // markup of its own.
        const QString style = css.toHtmlEscaped();
        setTextFormat(Qt::RichText);
        // One arg() call fills the three places in a single pass, so a "%2" inside the style text
        // is not taken for a place to fill.
        setText(
            u"<span style=\"%1\">Starts on %2</span><span style=\"color: grey; font-size: 16px;\"> | </span>"
            "<span style=\"%1\">Ends on %3</span>"_qs.arg(style, _formattedDate(startDate).toHtmlEscaped(),
                                                          _formattedDate(endDate).toHtmlEscaped()));
        return;
    }
    setTextFormat(Qt::PlainText);
    setStyleSheet(css);
    setText(lineText(expiryMode, validity, validityType, startDate, endDate));
}

}  // namespace app
