#include "app/screens/course_list/course_validity_text_widget.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

#include "app/flavors/flavor_config.h"

namespace app {

QString CourseValidityTextWidget::_formattedDate(const std::optional<QString>& text) {
    if (!text || text->trimmed().isEmpty()) return {};
    const QString trimmed = text->trimmed();
    // The server writes year-month-day, sometimes followed by a time.
    const QString datePart = trimmed.section(QRegularExpression(u"[ T]"_qs), 0, 0);
    const QLocale english(QLocale::English);
    for (const QString& pattern : {u"yyyy-MM-dd"_qs, u"yy-MM-dd"_qs}) {
        const QDate date = english.toDate(datePart, pattern);
        if (date.isValid()) return english.toString(date, u"dd MMM yyyy"_qs);
    }
    return {};
}

QString CourseValidityTextWidget::lineText(const QString& expiryMode, const QString& validity,
                                           const QString& validityType, const std::optional<QString>& startDate,
                                           const std::optional<QString>& endDate) {
    if (expiryMode == u"0"_qs) {
        if (!validity.trimmed().isEmpty() && validity == u"24"_qs) return u"Validity - Validity till exam"_qs;
        return u"Validity - "_qs + validity + u' ' + validityType;
    }
    if (expiryMode == u"1"_qs) return u"Validity - Lifetime"_qs;
    if (expiryMode == u"2"_qs)
        return u"Starts on "_qs + _formattedDate(startDate) + u" | "_qs + u"Ends on "_qs + _formattedDate(endDate);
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
    if (!FlavorConfig::instance().showCourseValidityInDescription) {
        hide();
        return;
    }
    const QString css = styleCss.value_or(u"color: #FFA000; font-size: 14px; font-weight: bold;"_qs);
    if (expiryMode == u"2"_qs) {
        setTextFormat(Qt::RichText);
        setText(u"<span style=\"%1\">Starts on %2</span><span style=\"color: grey; font-size: 16px;\"> | </span>"
                "<span style=\"%1\">Ends on %3</span>"_qs.arg(css, _formattedDate(startDate).toHtmlEscaped(),
                                                               _formattedDate(endDate).toHtmlEscaped()));
        return;
    }
    setTextFormat(Qt::PlainText);
    setStyleSheet(css);
    setText(lineText(expiryMode, validity, validityType, startDate, endDate));
}

}  // namespace app
