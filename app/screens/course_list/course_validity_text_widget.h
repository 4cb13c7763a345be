#pragma once

#include <QLabel>
#include <QString>
#include <optional>

namespace app {

// A course's validity line: a number of units, lifetime, or its start and end dates. Nothing
// shows while the institute has not switched validity lines on.
class CourseValidityTextWidget : public QLabel {
    Q_OBJECT

public:
    CourseValidityTextWidget(const QString& expiryMode, const QString& validity, const QString& validityType,
                             const std::optional<QString>& startDate, const std::optional<QString>& endDate,
                             const std::optional<QString>& styleCss = std::nullopt,
                             QWidget* parent = nullptr);

    // The line as plain text (the separator of the dates included), whatever the switch.
    static QString lineText(const QString& expiryMode, const QString& validity, const QString& validityType,
                            const std::optional<QString>& startDate, const std::optional<QString>& endDate);
    // A date written for display ("dd MMM yyyy", English month); empty when blank or unreadable.
    // Four-digit years are read first, then two-digit ones.
    static QString _formattedDate(const std::optional<QString>& text);
};

}  // namespace app
