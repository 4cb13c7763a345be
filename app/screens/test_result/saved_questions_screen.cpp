/*
 * Turns the states of the saved-questions bloc into a list of cards, and lets the student practise
 * on one question at a time. In the list, each state passes through apply, which updates
 * m_questions and then has the pane show loading, an error, the empty notice or the cards. A tap
 * on a card hands the list and the tapped index to a separate practice page. There, picking and
 * moving change m_selected, m_right and m_index first and then call rebuild, which makes the
 * question's widgets anew from those fields. The chosen option counts from 1, so 0 can stand for
 * "not answered" throughout.
 */
#include "app/screens/test_result/saved_questions_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "app/screens/test_screen/save_question_status_widget.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/image_builder.h"
#include "app/ui/no_data.h"
#include "app/ui/offline.h"
#include "app/ui/question/test_html_widget_selector.h"
#include "app/ui/state_pane.h"
#include "app/ui/vertical_scroll_area.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/ui/navigator.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/test_result_routes.h"

namespace app {

namespace saved_practice {

// Splits at runs of commas and white space, so "1, 3" gives {1, 3}. Parts that are not whole
// numbers are dropped, repeated numbers collapse in the set, and an empty answer gives an empty
// set.
std::set<int> rightOptions(const std::string& answer) {
    std::set<int> right;
    const QStringList parts =
        QString::fromStdString(answer).split(QRegularExpression(u"[,\\s]+"_qs), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        bool ok = false;
        const int number = part.toInt(&ok);
        // Options count from 1 and 0 means "not answered", so zero and negative numbers can't name
        // an option.
        if (ok && number > 0) right.insert(number);
    }
    return right;
}

// The order of the tests matters. With right {1, 3} and 2 selected, options 1 and 3 look right, 2
// looks wrong and 4 stays plain. A chosen option that is right is caught by the second test and so
// never reaches the wrong one.
OptionLook optionLook(int option, int selected, const std::set<int>& right) {
    // Comes first so that nothing is given away before a choice, even while the caller's set still
    // holds the numbers of an earlier question.
    if (selected == 0) return OptionLook::plain;
    if (right.contains(option)) return OptionLook::right;
    if (option == selected) return OptionLook::wrong;
    return OptionLook::plain;
}

}  // namespace saved_practice

namespace {

QString savedText(const std::optional<std::string>& value) {
    return QString::fromStdString(value.value_or(std::string()));
}

QLabel* savedLabel(const QString& text, QWidget* parent, int size = 14, bool bold = false,
                   const QString& colour = u"#222222"_qs) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    // Titles are shown literally; without this, QLabel would guess the format and could render
    // markup found in them.
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(
        u"color: %1; font-size: %2px; font-weight: %3; background: transparent;"_qs.arg(colour).arg(size).arg(
            bold ? 600 : 400));
    return label;
}

QWidget* savedHtml(const std::string& html, QWidget* parent) {
    TestHtmlWidgetSelector::Params params;
    params.html = QString::fromStdString(html);
    return new TestHtmlWidgetSelector(std::move(params), parent);
}

// A saved question in the list: a tap opens the practice page at it.
class SavedQuestionCard : public QFrame {
public:
    // The position counts from 0 and is shown from 1. The remove callback goes on to the bookmark
    // widget, while the card itself keeps just the open callback.
    SavedQuestionCard(const SavedQuestion& question, int position, std::function<void()> open,
                      std::function<void(const QuestionDetails&)> onRemove, QWidget* parent)
        : QFrame(parent), m_open(std::move(open)) {
        setObjectName(u"SavedQuestionCard"_qs);
        setStyleSheet(
            u"#SavedQuestionCard { background: white; border-radius: 10px; border: 1px solid #E6E6E6; }"_qs);
        setCursor(Qt::PointingHandCursor);
        auto* column = new QVBoxLayout(this);
        auto* top = new QHBoxLayout;
        top->addWidget(savedLabel(u"Question "_qs + QString::number(position + 1), this, 15, true), 1);
        top->addWidget(new SaveQuestionStatusWidget(*question, question->testId.value_or(std::string()),
                                                    question->testSeriesId.value_or(std::string()),
                                                    std::move(onRemove), this));
        column->addLayout(top);
        column->addWidget(
            savedLabel(savedText(question->testSeriesTitle) + u" -> "_qs + savedText(question->testTitle),
                       this, 12, false, u"#666666"_qs));
        column->addWidget(savedHtml(question->question, this));
    }

protected:
    // A press that is dragged off the card and released outside it does not count as a tap, nor
    // does another mouse button.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_open)
            m_open();
    }

private:
    std::function<void()> m_open;
};

}  // namespace

// --- SavedQuestionsScreen ---------------------------------------------------------------------

SavedQuestionsScreen::SavedQuestionsScreen(QString title, std::shared_ptr<SavedQuestionsBloc> bloc,
                                           QWidget* parent)
    : QWidget(parent), m_title(std::move(title)), m_bloc(std::move(bloc)) {
    setObjectName(u"SavedQuestionsScreen"_qs);
    m_pane = new StatePane;
    CustomScaffold::Params frame;
    frame.body = m_pane;
    frame.title = m_title;
    frame.backgroundColor = QColor(0xF5, 0xF5, 0xF5);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new CustomScaffold(std::move(frame), this));
    // A bloc passed in takes precedence over the lookup. It must be settled here, since the lines
    // below use it at once.
    if (!m_bloc) m_bloc = platform::BlocProvider::lookup<SavedQuestionsBloc>(this);
    // Listening starts before the load event is added, so its answer can't be missed. The pane
    // must already exist, because apply draws on it.
    m_subscription = m_bloc->listen([this](const SavedQuestionsState& state) { apply(state); });
    // The last state first, until this screen's own load answers.
    apply(m_bloc->state());
    m_bloc->add(LoadSavedQuestionsEvent{});
}

// Loading and error leave m_questions as it was, so a later state can still show the old list.
// Each change to m_questions here is followed by showNone or showList, which keeps the cards'
// indices in step with it. A state that none of the tests match redraws the present list.
void SavedQuestionsScreen::apply(const SavedQuestionsState& state) {
    if (std::holds_alternative<SavedQuestionsLoading>(state)) return m_pane->showLoading();
    if (std::holds_alternative<SavedQuestionsNoData>(state)) {
        m_questions.clear();
        return showNone();
    }
    if (const auto* error = std::get_if<SavedQuestionsError>(&state))
        return m_pane->showError(error->error, [this] { m_bloc->add(LoadSavedQuestionsEvent{}); });
    if (const auto* loaded = std::get_if<SavedQuestionsLoaded>(&state)) m_questions = loaded->questions;
    if (std::holds_alternative<RefreshedSavedQuestionState>(state)) {
        // This state is taken as a signal; the list itself is read from the bloc's static
        // accessor.
        m_questions = SavedQuestionsBloc::savedQuestions();
        if (m_questions.empty()) return showNone();
    }
    if (const auto* removed = std::get_if<RemovedFromBookmarked>(&state)) {
        // A removal without a question yields an empty id, which can match just those entries
        // whose own id is empty. Otherwise all entries with the id go, including duplicates.
        const std::string id = removed->question ? removed->question->questionId : std::string();
        std::erase_if(m_questions, [&id](const SavedQuestion& q) { return q->questionId == id; });
        // Removing the last question has to end here, because showList would take the empty list
        // for one that was never loaded and show the offline pane.
        if (m_questions.empty()) return showNone();
    }
    showList();
}

// With the default title this reads "No Saved Questions".
void SavedQuestionsScreen::showNone() { m_pane->showNoData(u"No "_qs + m_title); }

void SavedQuestionsScreen::showList() {
    if (m_questions.empty()) {
        // Nothing loaded yet in this run of the app.
        m_pane->show(new Offline(nullptr, [this] { m_bloc->add(LoadSavedQuestionsEvent{}); }));
        return;
    }
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    for (int i = 0; i < static_cast<int>(m_questions.size()); ++i) {
        // The card's callback holds the bloc weakly, so it doesn't prolong the bloc's life; a
        // removal that comes after the bloc is gone is dropped. The event carries its own copy of
        // the question and doesn't depend on the reference passed in. The card stays until a state
        // comes back through apply.
        const std::weak_ptr<SavedQuestionsBloc> bloc = m_bloc;
        column->addWidget(new SavedQuestionCard(
            m_questions[static_cast<std::size_t>(i)], i, [this, i] { openQuestion(i); },
            [bloc](const QuestionDetails& question) {
                if (auto live = bloc.lock())
                    live->add(RemoveSavedQuestionsEvent{std::make_shared<const QuestionDetails>(question)});
            },
            content));
    }
    column->addStretch();
    m_pane->show(new VerticalScrollArea(content));
}

// An index outside the list is ignored. The page keeps a list of its own, so removals here don't
// shift the question it shows.
void SavedQuestionsScreen::openQuestion(int index) {
    if (index < 0 || index >= static_cast<int>(m_questions.size())) return;
    navigate(this, SavedQuestionPageRoute{.questions = m_questions, .index = index});
}

// --- SavedQuestionPage ------------------------------------------------------------------------

SavedQuestionPage::SavedQuestionPage(SavedQuestionList questions, int index, QWidget* parent)
    : QWidget(parent),
      m_questions(std::move(questions)),
      m_index(std::clamp(index, 0, std::max(0, static_cast<int>(m_questions.size()) - 1))) {
    // The index was clamped against the member list, not the parameter, which has been moved from
    // by then; this relies on m_questions being declared before m_index. With 3 questions an index
    // of 5 becomes 2, and an empty list gives 0.
    setObjectName(u"SavedQuestionPage"_qs);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    auto* holder = new QWidget;
    // This layout lives as long as the page, and rebuild swaps the content inside it. The button
    // bar stands outside the scroll area, so it stays in place while a long question scrolls.
    m_body = new QVBoxLayout(holder);
    m_body->setContentsMargins(12, 12, 12, 12);
    column->addWidget(new VerticalScrollArea(holder), 1);

    auto* bar = new QWidget(body);
    auto* row = new QHBoxLayout(bar);
    const auto button = [bar, row](const QString& text, const QString& name, std::function<void()> action) {
        auto* b = new QPushButton(text, bar);
        b->setObjectName(name);
        QObject::connect(b, &QPushButton::clicked, bar, [action] { action(); });
        row->addWidget(b);
    };
    button(u"←"_qs, u"back"_qs, [this] { back(); });
    button(u"Clear"_qs, u"Clear"_qs, [this] { clear(); });
    button(u"Submit"_qs, u"Submit"_qs, [this] { submit(); });
    button(u"→"_qs, u"forward"_qs, [this] { forward(); });
    column->addWidget(bar);

    CustomScaffold::Params frame;
    frame.body = body;
    frame.title = QString();
    frame.backgroundColor = QColor(0xF5, 0xF5, 0xF5);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new CustomScaffold(std::move(frame), this));
    // Must follow the set-up of m_body, to which rebuild adds the content.
    rebuild();
}

// The first pick counts; later ones are ignored until back, clear or forward resets the choice.
// The option counts from 1, and both fields must be set before rebuild, which reads them through
// looks.
void SavedQuestionPage::pick(int option) {
    if (m_selected != 0 || m_questions.empty()) return;
    m_selected = option;
    m_right = saved_practice::rightOptions(m_questions[static_cast<std::size_t>(m_index)]->answer);
    rebuild();
}

// On the first question the index stays 0, but the choice is still cleared, so the question can be
// tried again.
void SavedQuestionPage::back() {
    m_selected = 0;
    m_index = std::max(0, m_index - 1);
    rebuild();
}

// Returns to the first question as well as dropping the choice.
void SavedQuestionPage::clear() {
    m_selected = 0;
    m_index = 0;
    rebuild();
}

void SavedQuestionPage::forward() {
    m_selected = 0;
    // Moving on from the last question leaves the page: with 3 questions, index 2 gives 3 >= 3. An
    // empty list closes too.
    if (m_index + 1 >= static_cast<int>(m_questions.size())) return close();
    ++m_index;
    rebuild();
}

// Stores nothing: the choice lives in m_selected and goes with the page.
void SavedQuestionPage::submit() { close(); }

// Pops just when this page is the top route, so a late or repeated call can't close another
// screen. Without a navigator nothing happens.
void SavedQuestionPage::close() {
    if (auto* navigator = platform::Navigator::of(this); navigator && navigator->topRoute() == this)
        navigator->pop();
}

// Gives one entry per option of the current question, which rebuild relies on when it indexes the
// result by option. It is empty when there are no questions.
std::vector<saved_practice::OptionLook> SavedQuestionPage::looks() const {
    std::vector<saved_practice::OptionLook> out;
    if (m_questions.empty()) return out;
    const auto& options = m_questions[static_cast<std::size_t>(m_index)]->options;
    for (std::size_t i = 0; i < options.size(); ++i)
        out.push_back(saved_practice::optionLook(static_cast<int>(i) + 1, m_selected, m_right));
    return out;
}

void SavedQuestionPage::rebuild() {
    // Deletion is deferred because pick runs inside the clicked signal of a button in this very
    // content; deleting it at once would destroy the sender during its own signal.
    if (m_content) m_content->deleteLater();
    // The old solution frame is a child of the old content. Resetting the pointer here keeps
    // solutionShown right on the early return and for an unanswered question.
    m_solution = nullptr;
    m_content = new QWidget;
    m_body->addWidget(m_content);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    if (m_questions.empty()) {
        column->addWidget(new NoData(u"No Saved Questions"_qs));
        return;
    }
    const QuestionDetails& question = *m_questions[static_cast<std::size_t>(m_index)];
    auto* top = new QHBoxLayout;
    top->addWidget(savedLabel(u"Question "_qs + QString::number(m_index + 1) + u" / "_qs +
                                  QString::number(m_questions.size()),
                              m_content, 15, true),
                   1);
    // No removal callback is given here, and the page's list never changes after construction, so
    // the question stays on show and the numbering holds.
    top->addWidget(new SaveQuestionStatusWidget(question, question.testId.value_or(std::string()),
                                                question.testSeriesId.value_or(std::string()), {},
                                                m_content));
    column->addLayout(top);
    column->addWidget(
        savedLabel(savedText(question.testSeriesTitle) + u" -> "_qs + savedText(question.testTitle),
                   m_content, 12, false, u"#666666"_qs));
    column->addWidget(savedHtml(question.question, m_content));
    column->addWidget(savedLabel(u"Choose Option:"_qs, m_content, 14, true));
    // The qualifier is needed: the local variable hides the method's name within its own
    // initializer.
    const auto looks = this->looks();
    for (std::size_t i = 0; i < question.options.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const Option& option = *question.options[i];
        auto* card = new QPushButton(m_content);
        card->setObjectName(u"option"_qs + QString::number(number));
        card->setMinimumHeight(60);
        const auto look = looks[i];
        const QString background = look == saved_practice::OptionLook::right   ? u"#DCFCE7"_qs
                                   : look == saved_practice::OptionLook::wrong ? u"#FECACA"_qs
                                                                               : u"#F5F5F5"_qs;
        const QString border = look == saved_practice::OptionLook::right   ? u"#356534"_qs
                               : look == saved_practice::OptionLook::wrong ? u"#862F2F"_qs
                                                                           : u"#F5F5F5"_qs;
        const QString colour = look == saved_practice::OptionLook::right   ? u"#356534"_qs
                               : look == saved_practice::OptionLook::wrong ? u"#862F2F"_qs
                                                                           : u"#888888"_qs;
        card->setStyleSheet(
            u"QPushButton { background: %1; border: 1px solid %2; border-radius: 8px; color: %3; "
            "text-align: left; padding: 8px; }"_qs.arg(background, border, colour));
        // The sign repeats the result in the text, so it doesn't rest on colour alone.
        const QString mark = look == saved_practice::OptionLook::right   ? u"✔  "_qs
                             : look == saved_practice::OptionLook::wrong ? u"✖  "_qs
                                                                         : u"○  "_qs;
        // The option is a JSON value, and get would throw for one that isn't a string; such an
        // option counts as having no text.
        const QString text =
            option.option.is_string() ? QString::fromStdString(option.option.get<std::string>()) : QString();
        // The picture is used just when the text is blank; an option with both shows its text. The
        // mark stays the button's own text, beside the layout that holds the picture.
        if (text.trimmed().isEmpty() && !option.optionImage.empty()) {
            auto* layout = new QHBoxLayout(card);
            layout->addWidget(new ImageBuilder(
                {.photo = QString::fromStdString(option.optionImage), .height = 48.0}, card));
            card->setText(mark);
        } else {
            card->setText(mark + text);
        }
        // Cards remain clickable after an answer; pick itself ignores the further clicks.
        connect(card, &QPushButton::clicked, this, [this, number] { pick(number); });
        column->addWidget(card);
    }
    // The frame exists from the first pick until the next move. Absent or empty parts of the
    // solution add no widget.
    if (answered()) {
        m_solution = new QFrame(m_content);
        m_solution->setObjectName(u"solution"_qs);
        auto* solution = new QVBoxLayout(m_solution);
        solution->addWidget(savedLabel(u"Solution : "_qs, m_solution, 14, true));
        if (question.solutionHeading && !question.solutionHeading->empty())
            solution->addWidget(savedHtml(*question.solutionHeading, m_solution));
        if (question.solutionText && !question.solutionText->empty())
            solution->addWidget(savedHtml(*question.solutionText, m_solution));
        for (const auto& image : {question.solutionImage1, question.solutionImage2})
            if (image && !image->empty())
                solution->addWidget(new ImageBuilder(
                    {.photo = QString::fromStdString(*image), .aspectRatio = 16.0 / 9}, m_solution));
        column->addWidget(m_solution);
    }
    column->addStretch();
}

}  // namespace app
