#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>
#include <qcoro/qcorotask.h>

class QWidget;

namespace platform {
class Navigator;
}

namespace app {

// The verification token of a details request: an invisible dialog holds a web view of the
// platform's verification page, whose script posts {"token": ...} to its window. The first such
// message completes the wait and closes the dialog; after 15 seconds the wait gives nothing. A
// page that cannot load can never answer: the wait fails at once, with kPageFailed.
class VerificationDialog : public QObject {
    Q_OBJECT

public:
    static constexpr int kTimeLimitMs = 15000;
    static constexpr const char* kPageFailed = "The verification page could not be loaded.";

    // Throws std::runtime_error (kPageFailed) when the page cannot be shown or loaded.
    static QCoro::Task<std::optional<QString>> getReCaptchaValue(QWidget* context);

    // A page message as the injected script hands it over: a JSON list whose first entry must be
    // an object; its "token" (a text, or nothing). Anything else is no answer.
    static std::optional<std::optional<QString>> tokenOf(const QString& consoleLine);

Q_SIGNALS:
    void finished();

private:
    void complete(std::optional<QString> token);
    void fail();

    bool m_done = false;
    bool m_failed = false;
    std::optional<QString> m_token;
    QPointer<platform::Navigator> m_navigator;
    QPointer<QWidget> m_dialog;
};

}  // namespace app
