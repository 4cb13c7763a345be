/*
 * Holds two full pages, each a body placed inside a CustomScaffold. The quiz page builds one
 * scrollable card per question up front and keeps them in a stacked widget, where Prev and Next
 * only move the current index. Each card takes its right answer from getAnswerfromIndex and falls
 * back to a solution picture. The report page picks its body once, from the kind of the current
 * StudentReportLink.
 */
#include "app/screens/test_result/result_pages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/blocs/test_result/student_report_link.h"
#include "app/screens/test_result/result_openers.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/image_builder.h"
#include "app/ui/loading.h"
#include "app/ui/my_web_view.h"
#include "app/ui/no_data.h"
#include "app/ui/question/test_html_widget_selector.h"
#include "app/ui/vertical_scroll_area.h"

namespace app {

namespace {

// An unset colour is passed on as unset, so only callers that need a particular text colour name
// one.
QWidget* quizHtml(const std::string& html, QWidget* parent, std::optional<QColor> colour = std::nullopt) {
    TestHtmlWidgetSelector::Params params;
    params.html = QString::fromStdString(html);
    params.textColor = colour;
    return new TestHtmlWidgetSelector(std::move(params), parent);
}

// No text format is set, so Qt decides between plain and rich text; the callers here pass fixed
// captions and page numbers.
QLabel* quizLabel(const QString& text, QWidget* parent, bool bold = false) {
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setStyleSheet(
        u"font-size: 15px; font-weight: %1; background: transparent;"_qs.arg(bold ? 600 : 400));
    return label;
}

}  // namespace

// --- QuizSolutions ----------------------------------------------------------------------------

QuizSolutions::QuizSolutions(std::vector<QuizQuestionsData> questions, QWidget* parent)
    : QWidget(parent), m_questions(std::move(questions)) {
    setObjectName(u"QuizSolutions"_qs);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    m_pages = new QStackedWidget(body);
    // Pages are added in question order, so a stack index is also an index into m_questions.
    // buildPage reads that vector, which the initializer list has already filled.
    for (int i = 0; i < pageCount(); ++i) m_pages->addWidget(buildPage(i));
    // With no questions the stack holds this one page while pageCount() stays 0. Then next() tests
    // 1 < 0 and prev() tests 0 > 0, so both buttons do nothing.
    if (m_questions.empty()) m_pages->addWidget(new NoData(u"No Questions"_qs));
    column->addWidget(m_pages, 1);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(12, 8, 12, 12);
    auto* prev = new QPushButton(u"←  Prev"_qs, body);
    prev->setObjectName(u"Prev"_qs);
    auto* next = new QPushButton(u"Next  →"_qs, body);
    next->setObjectName(u"Next"_qs);
    next->setStyleSheet(
        u"QPushButton { background: #3D5AFE; color: white; border-radius: 6px; padding: 10px; }"_qs);
    prev->setStyleSheet(
        u"QPushButton { background: white; color: #3D5AFE; border: 1px solid #3D5AFE; "
        "border-radius: 6px; padding: 10px; }"_qs);
    // The explicit this-> is needed because the local button variables hide the methods of the
    // same name.
    connect(prev, &QPushButton::clicked, this, [this] { this->prev(); });
    connect(next, &QPushButton::clicked, this, [this] { this->next(); });
    bar->addWidget(prev, 1);
    bar->addWidget(next, 1);
    column->addLayout(bar);

    CustomScaffold::Params frame;
    frame.body = body;
    frame.title = u"Quiz Solutions"_qs;
    frame.backgroundColor = QColor(0xFA, 0xFA, 0xFA);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new CustomScaffold(std::move(frame), this));
}

// The stored answer is a 1-based option number: " 3 " is trimmed, read as 3 and gives options[2],
// which is option3. Text that is not a number, or one outside 1 to 5, gives an empty string, as
// does an index out of range. An option whose own text is empty looks the same to the caller.
QString QuizSolutions::getAnswerfromIndex(int index) const {
    if (index < 0 || index >= pageCount()) return {};
    const QuizQuestionsData& question = m_questions[static_cast<std::size_t>(index)];
    const std::string* options[] = {&question.option1, &question.option2, &question.option3,
                                    &question.option4, &question.option5};
    bool ok = false;
    const int number = QString::fromStdString(question.answer).trimmed().toInt(&ok);
    if (!ok || number < 1 || number > 5) return {};
    return QString::fromStdString(*options[number - 1]);
}

int QuizSolutions::currentPage() const { return m_pages->currentIndex(); }

QWidget* QuizSolutions::page(int index) const { return m_pages->widget(index); }

// Stops at the last page instead of wrapping: with 5 questions, index 4 tests 5 < 5 and stays.
void QuizSolutions::next() {
    if (currentPage() + 1 < pageCount()) m_pages->setCurrentIndex(currentPage() + 1);
}

void QuizSolutions::prev() {
    if (currentPage() > 0) m_pages->setCurrentIndex(currentPage() - 1);
}

// The index must be within m_questions, since it is used unchecked; the constructor's loop ensures
// that. The returned page has no parent until the stack takes it.
QWidget* QuizSolutions::buildPage(int index) {
    const QuizQuestionsData& question = m_questions[static_cast<std::size_t>(index)];
    auto* card = new QFrame;
    card->setObjectName(u"quizSolutionCard"_qs);
    // The id selector limits the background and rounding to the card, so they do not spread to the
    // widgets inside it.
    card->setStyleSheet(u"#quizSolutionCard { background: white; border-radius: 10px; }"_qs);
    auto* column = new QVBoxLayout(card);
    column->setSpacing(10);
    // Shown from 1, so index 0 of 10 questions reads "Question 1 / 10".
    column->addWidget(quizLabel(
        u"Question "_qs + QString::number(index + 1) + u" / "_qs + QString::number(pageCount()), card, true));
    column->addWidget(quizHtml(question.question, card));

    auto* answer = new QFrame(card);
    answer->setObjectName(u"answerBox"_qs);
    answer->setStyleSheet(u"#answerBox { background: #E8F5E9; border-radius: 8px; }"_qs);
    auto* answerRow = new QHBoxLayout(answer);
    auto* check = new QLabel(u"✔"_qs, answer);
    check->setStyleSheet(u"color: #2E7D32; font-size: 18px;"_qs);
    answerRow->addWidget(check);
    const QString right = getAnswerfromIndex(index);
    // The right option's text comes first, and the solution picture is used only when there is
    // none. With neither, the stretch keeps the check mark at the left edge.
    if (!right.isEmpty()) {
        answerRow->addWidget(
            quizHtml(u"<b>%1</b>"_qs.arg(right).toStdString(), answer, QColor(0x2E, 0x7D, 0x32)), 1);
    } else if (!question.solutionImage.empty()) {
        auto* picture = new ImageBuilder(
            {.photo = QString::fromStdString(question.solutionImage), .aspectRatio = 16.0 / 9}, answer);
        picture->setObjectName(u"solutionImage"_qs);
        answerRow->addWidget(picture, 1);
    } else {
        answerRow->addStretch();
    }
    column->addWidget(answer);
    // A video alone is enough for the heading, so the button below also stands under
    // "Explanation".
    if (!question.solutionVideo.empty() || !question.solutionText.empty()) {
        auto* heading = quizLabel(u"Explanation"_qs, card, true);
        heading->setObjectName(u"Explanation"_qs);
        column->addWidget(heading);
    }
    // Added even when the text is empty; only the heading and the video button are conditional.
    column->addWidget(quizHtml(question.solutionText, card));
    if (!question.solutionVideo.empty()) {
        auto* video = new QPushButton(u"Watch Video Solution"_qs, card);
        video->setObjectName(u"Watch Video Solution"_qs);
        video->setFlat(true);
        // Converted and captured by value, since the click comes after this method has returned.
        const QString link = QString::fromStdString(question.solutionVideo);
        connect(video, &QPushButton::clicked, this, [this, link] { result_openers::openVideo(this, link); });
        column->addWidget(video);
    }
    // Takes up spare height so that a short question's content stays at the top of the card.
    column->addStretch();
    // The holder adds the margin around the card inside the scroll area, so the margin scrolls
    // along with the content.
    auto* holder = new QWidget;
    auto* margin = new QVBoxLayout(holder);
    margin->setContentsMargins(12, 12, 12, 12);
    margin->addWidget(card);
    return new VerticalScrollArea(holder);
}

// --- StudentReport ----------------------------------------------------------------------------

StudentReport::StudentReport(QString title, QWidget* parent) : QWidget(parent) {
    setObjectName(u"StudentReport"_qs);
    // Read once per page, so a change of session does not alter a report page that is already
    // open.
    const StudentReportLink report = StudentReportLink::current();
    QWidget* body = nullptr;
    // There is no default branch: a new kind needs its own case, or body reaches the scaffold as
    // null.
    switch (report.kind) {
        case StudentReportLink::Kind::noSession:
            body = new Loading;
            break;
        case StudentReportLink::Kind::none:
            body = new NoData(QString::fromLatin1(kNoReport));
            break;
        case StudentReportLink::Kind::link:
            body = new MyWebView(report.url, false, 0);
            break;
    }
    CustomScaffold::Params frame;
    frame.body = body;
    frame.title = std::move(title);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new CustomScaffold(std::move(frame), this));
}

}  // namespace app
