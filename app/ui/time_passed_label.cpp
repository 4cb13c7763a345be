/*
 * Shows how long ago a date was as a grey label; the text is worded once, during construction, and
 * both constructors go through the same wording step.
 */
#include "app/ui/time_passed_label.h"

#include <stdexcept>

#include "app/helpers/ui_helper.h"

namespace app {
namespace time_passed_label {

QString wording(const QString& dateText) {
    try {
        return UIHelper::getTimePassed(dateText);
    } catch (const std::invalid_argument&) {
        // Only std::invalid_argument becomes an empty text; any other exception leaves the
        // constructor.
        return {};
    }
}

}  // namespace time_passed_label

TimePassedLabel::TimePassedLabel(const QString& dateText, int pixelSize, QWidget* parent)
    : QLabel(time_passed_label::wording(dateText), parent) {
    setTextFormat(Qt::PlainText);
    setStyleSheet(pixelSize > 0 ? QStringLiteral("color:grey;font-size:%1px;").arg(pixelSize)
                                : QStringLiteral("color:grey;"));
}

// An invalid date is passed on as an empty string.
TimePassedLabel::TimePassedLabel(const QDateTime& date, int pixelSize, QWidget* parent)
    : TimePassedLabel(date.isValid() ? date.toString(Qt::ISODateWithMs) : QString(), pixelSize, parent) {}

}  // namespace app
