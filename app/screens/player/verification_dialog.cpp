/*
 * Waits for a token from a web page held in a zero-sized dialog. A script put into the page
 * forwards its window messages to the console, tokenOf() reads them there, and complete() stores
 * the result and signals the waiting coroutine. A message, a failed load and the time limit all
 * end in complete(), where the first to arrive decides the outcome.
 */
#include "app/screens/player/verification_dialog.h"

#include <QVBoxLayout>
#include <stdexcept>
#include <QWidget>
#include <qcoro/qcorosignal.h>

#include <nlohmann/json.hpp>

#include "app/base/timer_seam.h"
#include "app/flavors/flavor_config.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/embedder/browser_view.h"
#include "platform/ui/navigator.h"
#include "platform/ui/overlays.h"

namespace app {
namespace {

// Must match the text that kListener writes, trailing space included: tokenOf() cuts off exactly
// this many characters before parsing.
const QString kPrefix = QStringLiteral("receiveReCaptcha ");
// Names the route when the dialog is shown, and is what complete() compares with the top route
// before it pops.
const QString kDialogName = QStringLiteral("verificationDialog");

// Hands every message the page's window receives to the app, through the page's console.
const QString kListener = QStringLiteral(
    "window.addEventListener('message', function (event) {"
    " console.log('receiveReCaptcha ' + JSON.stringify([event.data])); });");

}  // namespace

// The outer optional says whether the line is an answer, the inner one whether it holds a token.
// After the prefix, [{"token":"abc"}] gives "abc", [{}] gives an answer without a token, which
// still ends the wait, and [5] gives no answer, so the wait goes on.
std::optional<std::optional<QString>> VerificationDialog::tokenOf(const QString& consoleLine) {
    if (!consoleLine.startsWith(kPrefix)) return std::nullopt;
    // With exceptions turned off, malformed JSON gives a discarded value, which fails the
    // is_array() test below.
    const auto arguments =
        nlohmann::ordered_json::parse(consoleLine.mid(kPrefix.size()).toStdString(), nullptr, false);
    if (!arguments.is_array() || arguments.empty() || !arguments[0].is_object()) return std::nullopt;
    const auto token = arguments[0].find("token");
    if (token == arguments[0].end() || !token->is_string()) return std::optional<QString>();
    return std::optional<QString>(QString::fromStdString(token->get<std::string>()));
}

// Sets m_failed before complete() emits finished(), because the coroutine reads the flag when it
// resumes.
void VerificationDialog::fail() {
    if (m_done) return;
    m_failed = true;
    complete(std::nullopt);
}

void VerificationDialog::complete(std::optional<QString> token) {
    if (m_done) return;
    // Set before the pop and the signal, so that a later message, load failure or timeout changes
    // nothing.
    m_done = true;
    m_token = std::move(token);
    // Pops only while this dialog is the top route, so another route opened above it is not closed
    // by mistake.
    if (m_navigator && m_dialog && m_navigator->topRouteName() == kDialogName) m_navigator->pop();
    Q_EMIT finished();
}

QCoro::Task<std::optional<QString>> VerificationDialog::getReCaptchaValue(QWidget* context) {
    auto* navigator = context ? platform::Navigator::of(context) : nullptr;
    if (!navigator) co_return std::nullopt;
    auto wait = std::make_shared<VerificationDialog>();
    wait->m_navigator = navigator;
    auto* dialog = new QWidget;
    dialog->setFixedSize(0, 0);
    dialog->setAttribute(Qt::WA_TranslucentBackground);
    auto* box = new QVBoxLayout(dialog);
    box->setContentsMargins(0, 0, 0, 0);
    wait->m_dialog = dialog;
    const QUrl page(FlavorConfig::instance().verificationPage);
    // An outside page: its profile is its own, kept in memory, and goes with the view when the
    // dialog closes.
    platform::BrowserView* view =
        page.isValid() ? platform::BrowserView::create({.ownProfile = true}, dialog) : nullptr;
    if (view) {
        box->addWidget(view);
        QObject::connect(view, &platform::BrowserView::loadFinished, wait.get(),
                         [w = wait.get(), view](bool ok) {
                             if (ok)
                                 view->runJavaScript(kListener);
                             else
                                 w->fail();
                         });
        QObject::connect(view, &platform::BrowserView::consoleMessage, wait.get(),
                         [w = wait.get()](const QString& line) {
                             if (auto token = tokenOf(line)) w->complete(std::move(*token));
                         });
        view->load(page, {});
    } else {
        // The dialog has no parent and has not been handed to the navigator yet, so it must be
        // deleted here before the throw.
        delete dialog;
        throw std::runtime_error(kPageFailed);
    }
    TimerSeam limit;
    limit.startSingleShot(std::chrono::milliseconds(kTimeLimitMs),
                          [w = wait.get()] { w->complete(std::nullopt); });
    platform::fireAndForget(platform::showDialog(*navigator, dialog, false, kDialogName), kDialogName);
    // If the wait has already completed, finished() has been emitted and will not come again;
    // awaiting it then would never resume.
    if (!wait->m_done) co_await qCoro(wait.get(), &VerificationDialog::finished);
    // A failed load throws, while a timeout or an answer without a token returns an empty
    // optional.
    if (wait->m_failed) throw std::runtime_error(kPageFailed);
    co_return wait->m_token;
}

}  // namespace app
