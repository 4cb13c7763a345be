/*
 * Puts a warning button on screen in review mode and opens a fresh dialog on a click. The dialog
 * builds two pages at once in a stacked layout: the reason input and the notice that nothing was
 * sent. Submitting a reason turns from the first to the second, and either page can close the
 * dialog through the navigator. The typed text is tested for being empty and goes no further.
 */
#include "app/screens/player/report_content_button.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/storage/default_config.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/keyboard_navigation.h"
#include "platform/ui/navigator.h"
#include "platform/ui/overlays.h"

namespace app {
namespace {

// One opening of the dialog: its input, then what became of the report. The server has no
// operation that takes a report, so the dialog says it was not sent rather than thanking for it.
class ReportContentDialog : public QWidget {
public:
    ReportContentDialog() {
        setObjectName(QStringLiteral("reportContent"));
        // Lets this plain QWidget subclass paint the white background and rounded corners its
        // style sheet asks for.
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(QStringLiteral("#reportContent { background: white; border-radius: 12px; }"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(20, 16, 20, 16);
        auto* title = new QLabel(QStringLiteral("Report Content"), this);
        title->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 600;"));
        column->addWidget(title);
        // Made without a parent: adding it to the column below hands it over, and the pages stay
        // children of the dialog.
        m_pages = new QStackedLayout;
        auto* input = new QWidget(this);
        auto* inputColumn = new QVBoxLayout(input);
        inputColumn->setContentsMargins(0, 0, 0, 0);
        m_reason = new QPlainTextEdit(input);
        m_reason->setPlaceholderText(QStringLiteral("Please enter your reason"));
        m_reason->setFixedHeight(90);
        inputColumn->addWidget(m_reason);
        auto* actions = new QHBoxLayout;
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), input);
        cancel->setObjectName(QStringLiteral("cancel"));
        auto* report = new QPushButton(QStringLiteral("Report"), input);
        report->setObjectName(QStringLiteral("report"));
        actions->addStretch(1);
        actions->addWidget(cancel);
        actions->addWidget(report);
        inputColumn->addLayout(actions);
        auto* notSent = new QWidget(this);
        auto* notSentColumn = new QVBoxLayout(notSent);
        notSentColumn->setContentsMargins(0, 0, 0, 0);
        auto* text = new QLabel(QString::fromUtf8(ReportContentButton::kNotSent), notSent);
        text->setObjectName(QStringLiteral("reportNotSent"));
        text->setWordWrap(true);
        notSentColumn->addWidget(text);
        auto* close = new QPushButton(QStringLiteral("Close"), notSent);
        close->setObjectName(QStringLiteral("close"));
        notSentColumn->addWidget(close, 0, Qt::AlignRight);
        // The order fixes the page numbers: the input is 0 and shows first, the notice is 1, which
        // submit() relies on.
        m_pages->addWidget(input);
        m_pages->addWidget(notSent);
        column->addLayout(m_pages);
        // Shared by Cancel and Close. The pop takes whatever route is on top, so it runs only
        // while that route is this dialog; with another route above it, or no navigator, the click
        // does nothing.
        const auto closeSelf = [this] {
            if (auto* navigator = platform::Navigator::of(this); navigator && navigator->topRoute() == this)
                navigator->pop();
        };
        connect(cancel, &QPushButton::clicked, this, closeSelf);
        connect(close, &QPushButton::clicked, this, closeSelf);
        connect(report, &QPushButton::clicked, this, [this] { submit(); });
        // The keyboard confirmation takes the same path as the Report button, so the check for an
        // empty reason holds for both.
        platform::KeyboardNavigation::confirmOnReturn(m_reason, [this] { submit(); });
    }

private:
    // Turns to the notice page once there is a reason. With an empty field the input page stays as
    // it is, without a message. No button leads back to the input.
    void submit() {
        // Blanks are a reason too; only no character at all is none.
        if (m_reason->toPlainText().isEmpty()) return;
        m_pages->setCurrentIndex(1);
    }

    QStackedLayout* m_pages = nullptr;
    QPlainTextEdit* m_reason = nullptr;
};

}  // namespace

ReportContentButton::ReportContentButton(QWidget* parent) : QPushButton(QStringLiteral("⚠"), parent) {
    setObjectName(QStringLiteral("reportContentButton"));
    setFlat(true);
    setStyleSheet(QStringLiteral("#reportContentButton { color: #e53935; font-size: 18px; border: none; }"));
    // The mode is read once, here: a button already made does not follow a later change.
    setVisible(DefaultConfig::inReviewMode());
    connect(this, &QPushButton::clicked, this, [this] { openDialog(); });
}

// Each call makes a new dialog, so an earlier reason or notice page is never carried over. The
// navigator is looked up first, and without one no dialog is created.
void ReportContentButton::openDialog() {
    auto* navigator = platform::Navigator::of(this);
    if (!navigator) return;
    platform::fireAndForget(
        platform::showDialog(*navigator, new ReportContentDialog, false, u"reportContent"_qs),
        u"report content"_qs);
}

}  // namespace app
