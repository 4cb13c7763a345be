/*
 * Plays the video that answers one matched question. The request is sent by whoever opens the
 * screen, so the constructor only subscribes to ViewAnswerBloc and shows the loader. From then on
 * each handled state replaces the whole page, and the stored request is used only to ask again
 * after a failure.
 */
#include "app/screens/community/view_video_answer.h"

#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/helpers/ui_helper.h"
#include "app/screens/community/doubtnut_video_widget.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/load_failure_view.h"
#include "app/ui/loading.h"
#include "platform/bloc/bloc_provider.h"

namespace app {
namespace {

QLabel* detailLine(const QString& label, const std::string& value) {
    // Both parts are escaped because the label is rich text: a value like "a<b" would otherwise be
    // read as a tag. Passing them in one arg() call also keeps a "%1" or "%2" inside a value from
    // being filled in.
    auto* line = new QLabel(QStringLiteral("<b style='color:#444'>%1 - </b>%2")
                                .arg(label.toHtmlEscaped(), QString::fromStdString(value).toHtmlEscaped()));
    line->setTextFormat(Qt::RichText);
    return line;
}

}  // namespace

ViewVideoAnswer::ViewVideoAnswer(LoadAnswer request, QWidget* parent)
    : QWidget(parent), m_request(std::move(request)) {
    setObjectName(u"ViewVideoAnswer"_qs);
    m_stack = new QStackedLayout(this);
    m_bloc = platform::BlocProvider::lookup<ViewAnswerBloc>(this);
    m_subscription = m_bloc->listen([this](const ViewAnswerState& state) { apply(state); });
    showLoading();  // its request was just sent
}

// A state of any other kind changes nothing. The player is given this same bloc, so falling back
// to the loader for unknown states could tear down a video that is playing.
void ViewVideoAnswer::apply(const ViewAnswerState& state) {
    if (const auto* loaded = std::get_if<ViewAnswerLoaded>(&state)) {
        const AnswerVideoDetails& details = loaded->details;
        auto* body = new QWidget;
        auto* column = new QVBoxLayout(body);
        auto* video = new DoubtnutVideoWidget(QString::fromStdString(details.videoAddress()),
                                              QString::fromStdString(details.view_id), m_bloc);
        video->setFixedHeight(250);
        column->addWidget(video);
        auto* powered = new QLabel(u"Powered by doubtnut"_qs);
        powered->setAlignment(Qt::AlignRight);
        powered->setStyleSheet(u"font-size:11px;"_qs);
        column->addWidget(powered);
        column->addWidget(detailLine(u"Subject"_qs, details.subject));
        column->addWidget(detailLine(u"Chapter"_qs, details.chapter));
        column->addStretch(1);
        show(new CustomScaffold({.body = body}));
    } else if (const auto* error = std::get_if<ViewAnswerError>(&state)) {
        // The brief message is the same for every error; the page below it is chosen from the
        // error's own message and offers the retry.
        UIHelper::showMessage(this, u"Answer not found"_qs);
        auto* failure = LoadFailureView::forMessage(error->message, [this] { m_bloc->add(m_request); });
        failure->setObjectName(u"viewAnswerError"_qs);
        show(new CustomScaffold({.body = failure}));
    } else if (std::holds_alternative<ViewAnswerLoading>(state)) {
        showLoading();
    }
}

void ViewVideoAnswer::showLoading() {
    // The back arrow stays while the answer is looked up.
    show(new CustomScaffold({.body = new Loading}));
}

void ViewVideoAnswer::show(QWidget* page) {
    // Deleted later, not at once, since a handler of the old page, such as its Retry, may still be
    // on the call stack.
    if (m_content) m_content->deleteLater();
    m_content = page;
    m_stack->addWidget(page);
    m_stack->setCurrentWidget(page);
}

}  // namespace app
