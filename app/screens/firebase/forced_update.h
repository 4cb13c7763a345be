#pragma once

#include <QString>
#include <QtGlobal>
#include <qcoro/qcorotask.h>

class QWidget;

namespace app {

// The institute's forced update of the desktop build: it publishes the newest version and,
// optionally, the moment from which updating is compulsory, under "data/ios" of its own
// realtime database.
class ForcedUpdate {
public:
    ForcedUpdate() = delete;

    // Whether the running build must be replaced now. Versions compare field by field ("1.10.0"
    // is newer than "1.9.9"); no published version asks for nothing. `enforceAt` is milliseconds
    // since the epoch: an update is compulsory from then on, and at once when it is blank, not an
    // integer, or zero or less.
    static bool isUpdateRequired(const QString& runningVersion, const QString& publishedVersion,
                                 const QString& enforceAt, qint64 nowMs);

    // Reads both values once and, when an update is required, makes UpdateScreen the only screen
    // of the navigator of `context` (the global one once that screen is gone). A failed read
    // ends the check with its error and changes no screen.
    static QCoro::Task<> checkLatestVersion(QWidget* context);

    // The running build's version, as the program declared it. Throws when it declared none.
    static QString runningVersion();
};

}  // namespace app
