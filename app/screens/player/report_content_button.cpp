#include "app/screens/player/report_content_button.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/base/timer_seam.h"
#include "app/helpers/ui_helper.h"
#include "app/storage/default_config.h"
#include "app/ui/loading.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/navigator.h"
#include "platform/ui/overlays.h"

namespace app {
namespace {

// One opening of the dialog: its input, then the submitting view; closed after 2 seconds, then the
// acknowledgement.
class ReportContentDialog : public QWidget {
public:
    ReportContentDialog() {
        setObjectName(QStringLiteral("reportContent"));
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(QStringLiteral("#reportContent { background: white; border-radius: 12px; }"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(20, 16, 20, 16);
        auto* title = new QLabel(QStringLiteral("Report Content"), this);
        title->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 600;"));
        column->addWidget(title);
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
        auto* submitting = new QWidget(this);
        auto* submittingRow = new QHBoxLayout(submitting);
        submittingRow->addWidget(new Loading(submitting));
        submittingRow->addWidget(new QLabel(QStringLiteral("Submitting report..."), submitting));
        m_pages->addWidget(input);
        m_pages->addWidget(submitting);
        column->addLayout(m_pages);
        connect(cancel, &QPushButton::clicked, this, [this] {
            if (auto* navigator = platform::Navigator::of(this)) navigator->pop();
        });
        connect(report, &QPushButton::clicked, this, [this] { submit(); });
    }

private:
    void submit() {
        // Blanks are a reason too; only no character at all is none.
        if (m_reason->toPlainText().isEmpty()) return;
        m_pages->setCurrentIndex(1);
        m_timer.startSingleShot(std::chrono::seconds(2), [this] {
            QPointer<platform::Navigator> navigator = platform::Navigator::of(this);
            QWidget* host = navigator ? navigator->topRoute() : nullptr;
            if (navigator) navigator->pop();  // this dialog goes with its route
            if (navigator && navigator->topRoute()) host = navigator->topRoute();
            if (host)
                platform::fireAndForget(
                    UIHelper::showSuccessDialog(
                        host,
                        u"Successfully reported the content.Subsequent actions will be taken within 24 to 48 hrs."_qs),
                    u"report content"_qs);
        });
    }

    QStackedLayout* m_pages = nullptr;
    QPlainTextEdit* m_reason = nullptr;
    TimerSeam m_timer;
};

}  // namespace

ReportContentButton::ReportContentButton(QWidget* parent) : QPushButton(QStringLiteral("⚠"), parent) {
    setObjectName(QStringLiteral("reportContentButton"));
    setFlat(true);
    setStyleSheet(QStringLiteral("#reportContentButton { color: #e53935; font-size: 18px; border: none; }"));
    setVisible(DefaultConfig::inReviewMode());
    connect(this, &QPushButton::clicked, this, [this] { openDialog(); });
}

void ReportContentButton::openDialog() {
    auto* navigator = platform::Navigator::of(this);
    if (!navigator) return;
    platform::fireAndForget(
        platform::showDialog(*navigator, new ReportContentDialog, false, u"reportContent"_qs),
        u"report content"_qs);
}

}  // namespace app
