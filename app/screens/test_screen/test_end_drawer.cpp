/*
 * Draws the question palette of a running test and turns taps on it into page jumps and
 * submissions. States of the paper bloc arrive through one subscription in showPaperState, which
 * either patches the existing cells with updateInPlace or builds the content anew with rebuild.
 * The last drawn paper and the per-section parts are the baseline for that comparison, so they
 * must always match the widgets on screen. Navigation goes the other way: the panel is closed, the
 * page controller jumps, and the question number bloc is told the new number.
 */
#include "app/screens/test_screen/test_end_drawer.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QProgressBar>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/blocs/test_run/question_number_bloc.h"
#include "app/blocs/test_run/test_paper_bloc.h"
#include "app/helpers/ui_helper.h"
#include "app/models/json_read.h"
#include "app/models/test_paper/test_helper.h"
#include "app/screens/test_run/confirm_submission_dialog_box.h"
#include "app/screens/test_screen/close_route.h"
#include "app/screens/test_screen/question_page_view.h"
#include "app/ui/load_failure_view.h"
#include "app/ui/loading.h"
#include "app/ui/no_data.h"
#include "app/ui/primary_button.h"
#include "app/ui/secondary_button.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/fire_and_forget.h"
#include "platform/ui/overlays.h"
#include "app/screens/test_screen/question_page_controller.h"

namespace app {

namespace {

const QColor kGreen(0x2E, 0x7D, 0x32);
const QColor kYellow(0xFB, 0xC0, 0x2D);
const QColor kGrey(0x9E, 0x9E, 0x9E);

}  // namespace

// Filled green when answered or marked, a yellow ring when marked. A legend symbol (no text) of
// the marked state is the ring around an empty circle.
class TestEndDrawer::PaletteCell : public QWidget {
public:
    PaletteCell(QString text, std::int64_t state, std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), m_text(std::move(text)), m_onTap(std::move(onTap)) {
        setFixedSize(32, 32);
        setObjectName(u"paletteCell"_qs);
        // The stored state starts at -1, so a first state of 1, 2 or 3 passes the equality check
        // in setState and gets recorded.
        setState(state);
    }

    void setState(std::int64_t state) {
        if (state == m_state) return;
        m_state = state;
        setProperty("answerState", static_cast<qlonglong>(state));
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Of the 32 pixel cell, the ring takes a circle 28 pixels wide and the inner circle one of
        // 20. The margin of 2 leaves room for the outer half of the 3 pixel pen, which would
        // otherwise be cut off at the edge.
        const QRectF outer = QRectF(rect()).adjusted(2, 2, -2, -2);
        const QRectF inner = outer.adjusted(4, 4, -4, -4);
        const bool filled = m_state == 2 || (m_state == 3 && !m_text.isEmpty());
        if (m_state == 3) {
            painter.setPen(QPen(kYellow, 3));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(outer);
        }
        painter.setPen(QPen(filled ? kGreen : kGrey, 1.5));
        painter.setBrush(filled ? QBrush(kGreen) : Qt::NoBrush);
        painter.drawEllipse(inner);
        if (m_text.isEmpty()) return;
        QFont font = painter.font();
        font.setPixelSize(m_text.size() > 2 ? 9 : 12);  // numbers above 99 are drawn smaller
        painter.setFont(font);
        painter.setPen(filled ? Qt::white : kGrey);
        painter.drawText(inner, Qt::AlignCenter, m_text);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Legend and count symbols are created with an empty callback, so clicking them does
        // nothing.
        if (event->button() == Qt::LeftButton && m_onTap) m_onTap();
    }

private:
    QString m_text;
    std::int64_t m_state = -1;
    std::function<void()> m_onTap;
};

namespace {

// Passes an empty text to the cell, which is what makes it draw as a legend symbol rather than a
// numbered question.
QWidget* legendRow(std::int64_t state, const QString& text, QWidget* parent) {
    auto* row = new QWidget(parent);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(new TestEndDrawer::PaletteCell(QString(), state, {}, row));
    line->addWidget(new QLabel(text, row), 1);
    return row;
}

}  // namespace

double TestEndDrawer::SectionCounts::progress() const {
    const int total = notAnswered + answered + marked;
    // Marked questions count as progress too: 5 not answered, 3 answered and 2 marked give 5 / 10
    // = 0.5. A section with nothing counted yields 0 instead of dividing by zero.
    return total == 0 ? 0.0 : static_cast<double>(answered + marked) / total;
}

TestEndDrawer::SectionCounts TestEndDrawer::countsOf(const TestAnswerSection& section) {
    SectionCounts counts;
    // A question whose state is not 1, 2 or 3 lands in no counter, so the three counts can add up
    // to less than the number of questions.
    for (const auto& question : section.questions) {
        if (question->state == 1)
            ++counts.notAnswered;
        else if (question->state == 2)
            ++counts.answered;
        else if (question->state == 3)
            ++counts.marked;
    }
    return counts;
}

// The QWidget base is built first, so the bloc lookups already start from a widget that has its
// parent.
TestEndDrawer::TestEndDrawer(Params params, QWidget* parent)
    : QWidget(parent),
      m_params(std::move(params)),
      m_papers(platform::BlocProvider::lookup<TestPaperBloc>(this)),
      m_numbers(platform::BlocProvider::lookup<QuestionNumberBloc>(this)) {
    setObjectName(u"TestEndDrawer"_qs);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#TestEndDrawer { background: white; }"_qs);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(12, 12, 12, 12);
    // The panel stays built while closed: a change of the paper touches only the cells it changed,
    // and moving between questions changes nothing on it.
    m_paperSubscription = m_papers->listen([this](const TestPaperState& state) {
        // The time of a question is not shown here.
        const auto* loaded = std::get_if<TestPaperLoaded>(&state);
        if (loaded && loaded->timeOnly) return;
        showPaperState();
    });
    // Builds the content for the state the bloc already holds; until then the column is empty.
    showPaperState();
}

bool TestEndDrawer::showsSubmitSection() const {
    // The paper must be loaded, not merely present, because the bloc may be in another state while
    // a current paper exists.
    const auto paper = m_papers->currentPaper();
    return std::holds_alternative<TestPaperLoaded>(m_papers->state()) && paper &&
           TestHelper::isTestRestricted(paper->time);
}

void TestEndDrawer::showPaperState() {
    const TestPaperState& state = m_papers->state();
    const auto paper = m_papers->currentPaper();
    // Anything but a failure or the paper is a load on its way (the questions before their
    // paper, a submission): never drawn as offline.
    Shown shown = Shown::loading;
    if (std::holds_alternative<TestPaperErrorState>(state))
        shown = Shown::error;
    else if (std::holds_alternative<TestPaperLoaded>(state) && paper)
        shown = Shown::paper;
    // Going from paper to paper tries to keep the widgets, and with them the scroll position and
    // the folded sections. The stored paper is replaced even then, so that the next comparison
    // starts from what is drawn. If the update in place is refused, control falls through to the
    // rebuild below.
    if (shown == Shown::paper && m_shown == Shown::paper) {
        if (paper == m_paper || updateInPlace(*paper)) {
            m_paper = paper;
            return;
        }
    } else if (shown == m_shown && shown != Shown::error) {
        return;
    }
    // Both members are set before rebuild, which reads them to choose the content.
    m_shown = shown;
    m_paper = shown == Shown::paper ? paper : nullptr;
    rebuild();
}

// Works in two passes: the first only checks that the structure matches, the second changes
// widgets. A refusal therefore never leaves the palette half updated. Sections and questions are
// compared by pointer, so a changed one has to arrive as a new object; one altered in place would
// keep its old look.
bool TestEndDrawer::updateInPlace(const TestAnswerPaper& paper) {
    // The time is compared as well because rebuild decides from it whether "Submit Section" is
    // offered.
    if (paper.time != m_paper->time || paper.testSections.size() != m_sections.size()) return false;
    for (std::size_t s = 0; s < m_sections.size(); ++s) {
        const auto& section = paper.testSections[s];
        const auto& shown = m_sections[s].section;
        if (section == shown) continue;
        if (section->sectionTitle != shown->sectionTitle ||
            section->questions.size() != shown->questions.size())
            return false;
        // A cell's number is fixed in its label and its tap callback when it is built, so a
        // different number needs a new cell.
        for (std::size_t q = 0; q < section->questions.size(); ++q)
            if (section->questions[q]->questionNumber != shown->questions[q]->questionNumber) return false;
    }
    for (std::size_t s = 0; s < m_sections.size(); ++s) {
        SectionParts& parts = m_sections[s];
        const auto& section = paper.testSections[s];
        if (section == parts.section) continue;
        for (std::size_t q = 0; q < section->questions.size(); ++q)
            if (section->questions[q] != parts.section->questions[q])
                parts.cells[q]->setState(section->questions[q]->state);
        // The new section becomes the baseline first, since showCounts counts from it.
        parts.section = section;
        showCounts(parts);
    }
    return true;
}

void TestEndDrawer::showCounts(SectionParts& parts) {
    const SectionCounts counts = countsOf(*parts.section);
    // Scales the fraction to the bar's range of 0 to 1000: one of three questions done gives 333.
    parts.progress->setValue(static_cast<int>(std::lround(counts.progress() * 1000)));
    parts.counts[0]->setText(QString::number(counts.marked));
    parts.counts[1]->setText(QString::number(counts.answered));
    parts.counts[2]->setText(QString::number(counts.notAnswered));
}

void TestEndDrawer::rebuild() {
    // Deleting the content also deletes the bars, labels and cells inside it. The section parts
    // hold plain pointers to these, so they are cleared before anything can use them again.
    if (m_content) {
        m_column->removeWidget(m_content);
        delete m_content;
        m_content = nullptr;
    }
    m_sections.clear();
    const TestPaperState& state = m_papers->state();
    if (const auto* error = std::get_if<TestPaperErrorState>(&state)) {
        // The test screen beneath offers the Retry; the drawer names what happened.
        m_content = new NoData(LoadFailureView::sentenceForMessage(error->message),
                               NoDataScreenType::defaultType, this);
    } else if (m_shown != Shown::paper) {
        m_content = new Loading(this);
    } else {
        const auto paper = m_paper;
        m_content = new QWidget(this);
        auto* column = new QVBoxLayout(m_content);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(legendRow(3, u"Marked for review"_qs, m_content));
        column->addWidget(legendRow(2, u"Attempted"_qs, m_content));
        column->addWidget(legendRow(1, u"Unattempted"_qs, m_content));
        auto* scroll = new QScrollArea(m_content);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* list = new QWidget;
        auto* sections = new QVBoxLayout(list);
        sections->setContentsMargins(0, 0, 0, 0);
        for (const auto& section : paper->testSections) {
            auto* entry = new QWidget(list);
            entry->setObjectName(u"paletteSection"_qs);
            auto* box = new QVBoxLayout(entry);
            box->setContentsMargins(0, 6, 0, 6);
            auto* title = new QToolButton(entry);
            title->setObjectName(u"sectionTitle"_qs);
            title->setText(QString::fromStdString(section->sectionTitle));
            title->setCheckable(true);
            title->setChecked(true);
            title->setAutoRaise(true);
            title->setStyleSheet(u"font-weight: bold; text-align: left;"_qs);
            box->addWidget(title);
            SectionParts parts;
            parts.section = section;
            auto* bar = new QProgressBar(entry);
            bar->setObjectName(u"sectionProgress"_qs);
            bar->setRange(0, 1000);
            bar->setTextVisible(false);
            bar->setFixedHeight(4);
            box->addWidget(bar);
            parts.progress = bar;
            auto* countRow = new QHBoxLayout;
            for (int k = 0; k < 3; ++k) {
                // The order matches the indexes showCounts writes to: k = 0 is state 3, k = 1 is
                // state 2 and k = 2 is state 1.
                const std::int64_t cellState = 3 - k;  // marked, answered, not answered
                countRow->addWidget(new PaletteCell(QString(), cellState, {}, entry));
                auto* number = new QLabel(entry);
                number->setObjectName(u"count%1"_qs.arg(cellState));
                countRow->addWidget(number);
                parts.counts[k] = number;
            }
            countRow->addStretch(1);
            box->addLayout(countRow);
            auto* grid = new QWidget(entry);
            auto* cells = new QGridLayout(grid);
            cells->setContentsMargins(0, 4, 0, 4);
            cells->setSpacing(4);
            cells->setAlignment(Qt::AlignLeft);
            int i = 0;
            for (const auto& question : section->questions) {
                // The number is copied into the callback, so a tap does not depend on the paper
                // from which the cell was built still being current.
                const std::int64_t number = question->questionNumber;
                auto* cell = new PaletteCell(
                    QString::number(number), question->state, [this, number] { tapQuestion(number); }, grid);
                cell->setProperty("questionNumber", static_cast<qlonglong>(number));
                // Fills rows of six: the eighth question has i = 7 and lands in row 1, column 1,
                // both counted from 0.
                cells->addWidget(cell, i / 6, i % 6);
                parts.cells.push_back(cell);
                ++i;
            }
            box->addWidget(grid);
            // Must come before the move on the next line, which empties the local parts. The
            // entries are stored in the order of the paper's sections, which updateInPlace relies
            // on when it pairs them by index.
            showCounts(parts);
            m_sections.push_back(std::move(parts));
            // Unchecking the title hides only the grid; the progress bar and the counts belong to
            // the surrounding entry and stay visible.
            connect(title, &QToolButton::toggled, grid, &QWidget::setVisible);
            sections->addWidget(entry);
        }
        sections->addStretch(1);
        scroll->setWidget(list);
        column->addWidget(scroll, 1);
        if (TestHelper::isTestRestricted(paper->time))
            column->addWidget(new SecondaryButton(
                {[this] { submitSection(); }, u"Submit Section"_qs, nullptr, true}, m_content));
        column->addWidget(new PrimaryButton(
            {[this] { submitTest(); }, u"Submit Test"_qs, nullptr, nullptr, true}, m_content));
    }
    m_column->addWidget(m_content);
}

void TestEndDrawer::tapQuestion(std::int64_t number) {
    // With "attempt_mandatory" set to "1" the palette is for viewing only and taps are ignored.
    if (json::textOrEmpty(m_params.test, "attempt_mandatory") == "1") return;
    const auto paper = m_papers->currentPaper();
    if (!paper) return;
    const std::int64_t current = m_numbers->state().currQuestionNumber;
    // The section of the tapped question is compared by id with that of the current one. A number
    // that belongs to no section counts as a different section, so a restricted test refuses it
    // with the message and leaves the panel open.
    const auto section = TestHelper::getTestSectionFromCurrentQuestion(number, *paper);
    const bool sameSection =
        section && section->sectionId == TestHelper::getTestSectionIdFromCurrentQuestion(current, *paper);
    if (!sameSection && TestHelper::isTestRestricted(paper->time)) {
        UIHelper::showMessage(this, QString::fromUtf8(QuestionPageView::kSectionMessage));
        return;
    }
    if (m_params.close) m_params.close();
    // Pages count from 0: question 12 is on page 11. The number bloc below gets the question
    // number itself.
    if (m_params.controller) m_params.controller->jumpToPage(number - 1);
    m_numbers->add(UpdateCurrentQuestionNumberEvent{number});
}

void TestEndDrawer::submitSection() {
    // Uses the global navigator when the panel is not under one of its own; with neither, nothing
    // is asked.
    auto* navigator = platform::Navigator::of(this);
    if (!navigator) navigator = platform::Navigator::global();
    if (!navigator) return;
    auto* dialog = new QWidget;
    dialog->setObjectName(u"submitSectionDialog"_qs);
    dialog->setAttribute(Qt::WA_StyledBackground);
    dialog->setStyleSheet(u"#submitSectionDialog { background: white; border-radius: 12px; }"_qs);
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(20, 18, 20, 14);
    column->addWidget(new QLabel(QString::fromUtf8(kSubmitSectionQuestion), dialog));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* no = new QToolButton(dialog);
    no->setObjectName(u"submitSectionNo"_qs);
    no->setText(u"NO"_qs);
    auto* yes = new QToolButton(dialog);
    yes->setObjectName(u"submitSectionYes"_qs);
    yes->setText(u"YES"_qs);
    buttons->addWidget(no);
    buttons->addWidget(yes);
    column->addLayout(buttons);
    connect(no, &QToolButton::clicked, dialog, [dialog] { closeRoute(dialog); });
    // The panel is the receiver here, so Qt drops the connection if the panel is destroyed while
    // the question is open. "NO" only needs the dialog and is tied to that instead.
    connect(yes, &QToolButton::clicked, this, [this, dialog] {
        // The question is closed first, so that it is gone before the page jump or the
        // confirmation of the whole test.
        closeRoute(dialog);
        confirmSubmitSection();
    });
    platform::fireAndForget(platform::showDialog(*navigator, dialog, true, u"SubmitSectionDialog"_qs),
                            u"SubmitSectionDialog"_qs);
}

void TestEndDrawer::confirmSubmitSection() {
    const auto paper = m_papers->currentPaper();
    if (!paper) return;
    // The section is taken from the current question at the moment of the "YES", not from when the
    // question was asked.
    const std::int64_t current = m_numbers->state().currQuestionNumber;
    const auto section = TestHelper::getTestSectionFromCurrentQuestion(current, *paper);
    if (!section || section->questions.empty()) return;
    const bool last = section == paper->testSections.back();
    if (m_params.close) m_params.close();
    if (last) {
        // Nothing follows the last section: its submission is the test's.
        submitTest();
        return;
    }
    // The last question's number doubles as the index of the next page: a section ending with
    // question 20 jumps to page 20, which holds question 21. This relies on numbers running on
    // without a gap from one section to the next.
    const std::int64_t lastNumber = section->questions.back()->questionNumber;
    if (m_params.controller) m_params.controller->jumpToPage(lastNumber);
    m_numbers->add(UpdateCurrentQuestionNumberEvent{lastNumber + 1});
}

void TestEndDrawer::submitTest() {
    // Coming from confirmSubmitSection on the last section, this is the second call of the close
    // callback, which therefore has to tolerate an already closed panel.
    if (m_params.close) m_params.close();
    // Nothing is submitted here; the confirmation box takes over with the test's parameters.
    ConfirmSubmissionDialogBox::open(
        this, ConfirmSubmissionDialogBox::paramsOf(m_params.test, m_params.subjectId, false));
}

}  // namespace app
