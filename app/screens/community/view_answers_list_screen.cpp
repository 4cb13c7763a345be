/*
 * Follows a photo doubt from the wait for matches to the list of matched questions, and from a
 * tapped row on to its answer video. The screen does not send the first request: it listens to
 * AskDoubtBloc and turns each state into a complete new page that replaces the one before. Only
 * Retry asks from here. The rows work with a second bloc, ViewAnswerBloc, and send it their
 * request just before the video screen opens.
 */
#include "app/screens/community/view_answers_list_screen.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/blocs/community/view_answer_bloc.h"
#include "app/helpers/page_route.h"
#include "app/screens/community/view_video_answer.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/load_failure_view.h"
#include "app/ui/loading.h"
#include "app/ui/no_data.h"
#include "app/ui/state_pane.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/ui/pressable.h"

namespace app {
namespace {

// One matched question; a tap asks for its answer video and opens it.
class ViewAnswerListViewItem : public QWidget {
public:
    ViewAnswerListViewItem(DoubtnutQuestionData asked, MatchedQuestion match)
        : m_asked(std::move(asked)), m_match(std::move(match)) {
        setObjectName(u"ViewAnswerListViewItem"_qs);
        setCursor(Qt::PointingHandCursor);
        platform::Pressable::attach(this, [this] { open(); });
        auto* column = new QVBoxLayout(this);
        auto* text = new QLabel(QString::fromStdString(m_match.ocr_text));
        text->setWordWrap(true);
        // Left to itself QLabel guesses the format, and a question containing something like "<b>"
        // could be drawn as markup instead of as written.
        text->setTextFormat(Qt::PlainText);
        column->addWidget(text);
        auto* chapter = new QLabel(QString::fromStdString(m_match.chapter));
        chapter->setStyleSheet(u"color:grey;"_qs);
        column->addWidget(chapter);
        auto* subject = new QLabel(QString::fromStdString(m_match.subject));
        subject->setStyleSheet(u"font-weight:bold;"_qs);
        subject->setAlignment(Qt::AlignRight);
        column->addWidget(subject);
        auto* divider = new QFrame;
        divider->setFrameShape(QFrame::HLine);
        column->addWidget(divider);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // A press dragged off the row and let go elsewhere is no tap.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) open();
    }

private:
    void open() {
        const LoadAnswer request{QString::fromStdString(m_asked.questionId),
                                 QString::fromStdString(m_match.question_id)};
        // ViewVideoAnswer sends nothing when it is made and starts with its loader, so the request
        // has to go out here. Both get the same pair of ids, which the video screen keeps for its
        // own Retry.
        platform::BlocProvider::lookup<ViewAnswerBloc>(this)->add(request);
        moveTo(this, new ViewVideoAnswer(request));
    }

    DoubtnutQuestionData m_asked;
    MatchedQuestion m_match;
};

}  // namespace

ViewAnswersListScreen::ViewAnswersListScreen(QString imageUrl, QWidget* parent)
    : QWidget(parent), m_imageUrl(std::move(imageUrl)) {
    setObjectName(u"ViewAnswersListScreen"_qs);
    // Must exist before showLoading below, because show() adds its page to this stack.
    m_stack = new QStackedLayout(this);
    m_bloc = platform::BlocProvider::lookup<AskDoubtBloc>(this);
    m_subscription = m_bloc->listen([this](const AskDoubtState& state) { apply(state); });
    showLoading();  // its request was just sent; an earlier answer is not this one
}

// Any state that is not a list of matches, an empty result or an error counts as still loading and
// brings up the loader.
void ViewAnswersListScreen::apply(const AskDoubtState& state) {
    if (const auto* loaded = std::get_if<AskDoubtLoaded>(&state)) {
        std::vector<QWidget*> rows;
        auto* heading = new QLabel(u"Matched Questions"_qs);
        heading->setObjectName(u"matchedHeading"_qs);
        heading->setStyleSheet(u"font-weight:bold;font-size:18px;"_qs);
        rows.push_back(heading);
        // An answer without a match list is treated as an empty list and shows only the heading.
        // Each row takes its own copies of the doubt and the match, so it does not lean on the
        // state after this call.
        for (const MatchedQuestion& match :
             loaded->question.matchedQuestions.value_or(std::vector<MatchedQuestion>{}))
            rows.push_back(new ViewAnswerListViewItem(loaded->question, match));
        show(new CustomScaffold({.body = scrollingColumn(rows)}));
    } else if (std::holds_alternative<AskDoubtNoData>(state)) {
        show(new CustomScaffold(
            {.body =
                 new NoData(u"No solution found to it right now\n  We'll let you know when we get one"_qs)}));
    } else if (const auto* error = std::get_if<AskDoubtError>(&state)) {
        const QString url = m_imageUrl;
        // The answer to a retry comes back through the same subscription, so apply() draws it like
        // the first one.
        auto* failure =
            LoadFailureView::forMessage(error->message, [this, url] { m_bloc->add(LoadApi{url}); });
        failure->setObjectName(u"askDoubtError"_qs);
        show(new CustomScaffold({.body = failure}));
    } else {
        showLoading();
    }
}

void ViewAnswersListScreen::showLoading() {
    // The back arrow stays while the service looks for matches: the student may give up.
    show(new CustomScaffold({.body = new Loading}));
}

void ViewAnswersListScreen::show(QWidget* page) {
    // The old page may own the button whose click handler is still running, such as Retry, so it
    // is freed only once control is back in the event loop.
    if (m_content) m_content->deleteLater();
    m_content = page;
    m_stack->addWidget(page);
    // QStackedLayout can only switch to a widget it already holds, so adding the page has to come
    // first.
    m_stack->setCurrentWidget(page);
}

}  // namespace app
