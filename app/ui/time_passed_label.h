#pragma once

#include <QDateTime>
#include <QLabel>
#include <QString>

namespace app {

// The grey "3 hours ago" under a post or beside a comment's author, as UIHelper::getTimePassed
// words it. A date it cannot read shows nothing: one bad row must not take its list down.
class TimePassedLabel : public QLabel {
    Q_OBJECT

public:
    // `dateText` is an ISO-8601 date-time; `pixelSize` 0 keeps the font's size.
    explicit TimePassedLabel(const QString& dateText, int pixelSize = 0, QWidget* parent = nullptr);
    explicit TimePassedLabel(const QDateTime& date, int pixelSize = 0, QWidget* parent = nullptr);
};

}  // namespace app
