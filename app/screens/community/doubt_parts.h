#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

class QWidget;

namespace app {

// The pieces the doubt and comment cards share.
class DoubtParts {
public:
    DoubtParts() = delete;

    // A round black avatar with the first letter of `name` in upper case (nothing for a blank
    // name), `diameter` across.
    static QWidget* avatar(const QString& name, int diameter = 36);
    // The author row: avatar, name, a grey dot and the time since `datetime`; with `onDelete`,
    // a delete icon ("deleteButton") at its end that runs it.
    static QWidget* authorRow(const QString& name, const QDateTime& datetime, std::function<void()> onDelete);
    // The attached picture at 16:9 with its full-screen button ("fullScreenButton").
    static QWidget* picture(const QString& url);
};

}  // namespace app
