/*
 * Builds widgets under a guard and puts a blue error box where one could not be built. `guard`
 * collects what was thrown into an `ErrorDetails`, reports it through `ErrorHooks` and hands the
 * same record to the new view. The view keeps it until a long press, timed by `m_pressTimer`
 * between the press and release handlers, turns it into text for the clipboard.
 */
#include "app/core/errors/error_view.h"

#include "app/core/errors/error_hooks.h"
#include "platform/bloc/error_reporter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace app {

ErrorView::ErrorView(ErrorDetails details, QWidget* parent) : QWidget(parent), m_details(std::move(details)) {
    setObjectName(QStringLiteral("ErrorView"));
    // A QWidget subclass paints a style sheet background only with this attribute set. In the
    // selector below, `app--ErrorView` is Qt's spelling of `app::ErrorView`.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("app--ErrorView { background: #2196F3; }"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    // Reads the member, because the parameter has already been moved from.
    auto* text = new QLabel(m_details.exception, this);
    text->setObjectName(QStringLiteral("errorText"));
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet(QStringLiteral("color: white; font-size: 18px; background: transparent;"));
    // The label must not take the presses meant for the view.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(text);

    // One press copies at most once: released after 300 ms the timer is stopped, held for 700 ms
    // it has fired at 500 and does not fire again.
    m_pressTimer.setSingleShot(true);
    m_pressTimer.setInterval(kLongPressMs);
    connect(&m_pressTimer, &QTimer::timeout, this, [this] { handleErrorWidgetInteraction(m_details); });
}

QWidget* ErrorView::guard(const std::function<QWidget*()>& build, const QString& what, QWidget* parent) {
    ErrorDetails details;
    try {
        QWidget* built = build();
        // A null result is not a failure: it goes back to the caller as it is, with no error view.
        if (built && parent) built->setParent(parent);
        return built;
    } catch (const std::exception& e) {
        details.exception = QString::fromUtf8(e.what());
    } catch (...) {
        details.exception = platform::currentExceptionText();
    }
    details.library = QStringLiteral("widgets library");
    details.context = u"building "_qs + what;
    // Must come before the return, which moves `details` away.
    ErrorHooks::reportFrameworkError(details);
    return new ErrorView(std::move(details), parent);
}

QString ErrorView::reportText(const ErrorDetails& details) {
    QString text = u"Exception:\n"_qs + details.exception;
    text += u"\n\nLibrary:\n"_qs + details.library;
    text += u"\n\nContext:\n"_qs + (details.context ? *details.context : u"N/A"_qs);
    // A missing stack and an empty one both read "No stack trace", while an empty context stays
    // empty.
    text +=
        u"\n\nStack Trace:\n"_qs +
        (details.stackTrace && !details.stackTrace->isEmpty() ? *details.stackTrace : u"No stack trace"_qs);
    text += u"\n\nFull Details:\n"_qs + details.toString();
    text += u"\n"_qs;
    return text;
}

void ErrorView::handleErrorWidgetInteraction(const ErrorDetails& details) {
    if (auto* clipboard = QGuiApplication::clipboard()) clipboard->setText(reportText(details));
}

void ErrorView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_pressTimer.start();
    event->accept();
}

void ErrorView::mouseReleaseEvent(QMouseEvent* event) {
    // A press let go before the long-press time is a tap, which does nothing.
    m_pressTimer.stop();
    event->accept();
}

}  // namespace app
