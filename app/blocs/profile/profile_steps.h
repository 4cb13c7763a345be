#pragma once

#include <QString>
#include <functional>
#include <qcoro/qcorotask.h>

namespace app {

// The profile screens' single requests that hold no state of their own. Failures reach the
// caller, which shows them.
class ProfileSteps {
public:
    ProfileSteps() = delete;

    using FailureNotice = std::function<void(const QString& message)>;

    // Puts the picture at `filePath` into the file store and yields its public address; a
    // failure first gives the upload's own text to `notice`.
    static QCoro::Task<QString> uploadImage(FailureNotice notice, QString filePath);
};

}  // namespace app
