#pragma once

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

class QVBoxLayout;
class QWidget;

namespace app {

// The pieces the doubt and comment cards share.
class DoubtParts {
public:
    DoubtParts() = delete;

    // What a doubt screen starts with: a column without margins on the screen, and the
    // signed-in student. Nothing can be listed or posted before the student's record is there,
    // so without it the column holds a `Loading` and `userId` is absent.
    struct ScreenFrame {
        QVBoxLayout* layout = nullptr;
        std::optional<QString> userId;
        QString userName;
    };
    static ScreenFrame signedInFrame(QWidget* screen);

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
