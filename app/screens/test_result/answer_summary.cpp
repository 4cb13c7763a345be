/*
 * Builds the answers part of the one-page result: a heading, a translation switch, filter buttons
 * and a lazily filled list of question cards. A change of filter or language ends in rebuild(),
 * which splits the paper's questions by outcome, flattens the chosen map into card positions and
 * puts a new list, or a "no data" picture, into the body. The list calls buildCard() with a
 * position, and the card's solution button leads back to openSolution() with the same one.
 * Positions hold for the map they were counted from, so m_selected, m_items and the list change
 * together.
 */
#include "app/screens/test_result/answer_summary.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QTextLayout>
#include <QVBoxLayout>

#include "app/blocs/test_run/saved_questions_bloc.h"
#include "app/helpers/page_route.h"
#include "app/screens/test_result/result_card.h"
#include "app/screens/test_result/result_rules.h"
#include "app/screens/test_result/show_solution.h"
#include "app/screens/test_screen/save_question_status_widget.h"
#include "app/ui/lazy_list_view.h"
#include "app/ui/question/test_html_widget_selector.h"
#include "platform/bloc/bloc_provider.h"

namespace app {

namespace answer_summary_card {

// A label of at most two lines, the second cut with an ellipsis.
class TwoLineLabel : public QLabel {
public:
    // The full title is kept apart from the label's own text, which resizeEvent() may cut; the
    // tooltip still shows it whole.
    TwoLineLabel(QString text, QWidget* parent) : QLabel(parent), m_full(std::move(text)) {
        setWordWrap(true);
        setToolTip(m_full);
        setText(m_full);
    }

protected:
    // Lays the title out at the new width and shows at most two lines of it. It starts from m_full
    // and not from text(), so a title cut at a narrow width grows back when the label widens.
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        const int width = contentsRect().width();
        if (width <= 0) return;
        QTextLayout layout(m_full, font());
        layout.beginLayout();
        QString shown;
        for (int line = 0; line < 2; ++line) {
            QTextLine row = layout.createLine();
            // An invalid line means the text is used up, so a title that fits one line ends the
            // loop here.
            if (!row.isValid()) break;
            row.setLineWidth(width);
            const QString part = m_full.mid(row.textStart(), row.textLength());
            // Text left over after the second line is what calls for the ellipsis. With 50
            // characters, 20 on each line, the second ends at 40 < 50, so characters 20 to 49 go
            // to elidedText(), which cuts them to the width.
            if (line == 1 && row.textStart() + row.textLength() < m_full.size())
                shown += fontMetrics().elidedText(m_full.mid(row.textStart()), Qt::ElideRight, width);
            else
                shown += part;
        }
        layout.endLayout();
        // Setting a label's text can cause another layout and resize; doing so only on a change
        // lets that settle.
        if (shown != text()) setText(shown);
    }

private:
    QString m_full;
};

}  // namespace answer_summary_card

// --- SolutionQuestionCard ----------------------------------------------------------------------

SolutionQuestionCard::SolutionQuestionCard(Params params, QWidget* parent)
    : QWidget(parent), m_params(std::move(params)) {
    setObjectName(u"SolutionQuestionCard"_qs);
    // The question must be set: its number and text are read here, and makeBookmark() copies it.
    const QuestionDetails& question = *m_params.question;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 6, 0, 6);
    column->setSpacing(6);

    auto* pillRow = new QHBoxLayout;
    // "all" names no single outcome, so its pill takes the cyan and not the green
    // answerSummaryColor() would give it.
    const QColor colour = m_params.type == AnswerSummaryType::all ? result_rules::kUnattemptedCyan
                                                                  : answerSummaryColor(m_params.type);
    auto* pill =
        new QLabel(QString::number(question.questionNumber) + u"  "_qs + outcomeMark(m_params.type), this);
    pill->setObjectName(u"questionPill"_qs);
    pill->setStyleSheet(
        u"background: white; color: %1; border: 1px solid %1; border-radius: 12px; "
        "padding: 2px 10px; font-weight: 600;"_qs.arg(colour.name()));
    pillRow->addWidget(pill);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(u"color: #D9D9D9;"_qs);
    pillRow->addWidget(divider, 1);
    column->addLayout(pillRow);

    auto* card = new QWidget(this);
    card->setObjectName(u"solutionCardBody"_qs);
    card->setAttribute(Qt::WA_StyledBackground);
    // The selector by object name keeps this background off the widgets inside the card.
    card->setStyleSheet(u"#solutionCardBody { background: white; border-radius: 10px; }"_qs);
    auto* inside = new QVBoxLayout(card);
    inside->setContentsMargins(12, 10, 12, 10);
    inside->setSpacing(8);
    // Kept as a member because refreshBookmark() later swaps the bookmark within this row.
    m_top = new QHBoxLayout;
    auto* section =
        new answer_summary_card::TwoLineLabel(QString::fromStdString(m_params.sectionTitle), card);
    section->setObjectName(u"sectionTitle"_qs);
    section->setStyleSheet(u"background: #E3F2FD; color: #1E3A5F; border-radius: 6px; padding: 4px 8px;"_qs);
    m_top->addWidget(section, 1, Qt::AlignTop);
    m_bookmark = makeBookmark();
    m_top->addWidget(m_bookmark, 0, Qt::AlignTop);
    inside->addLayout(m_top);

    TestHtmlWidgetSelector::Params html;
    html.html = QString::fromStdString(question.question);
    html.useWebView = m_params.webViewInTest;
    inside->addWidget(new TestHtmlWidgetSelector(std::move(html), card));
    if (m_params.showsSolutionButton) {
        auto* open = new QPushButton(QString::fromLatin1(kSeeFullSolution), card);
        open->setObjectName(QString::fromLatin1(kSeeFullSolution));
        open->setCursor(Qt::PointingHandCursor);
        open->setStyleSheet(
            u"QPushButton { background: %1; color: white; border-radius: 6px; padding: 6px 12px; } "
            "QPushButton:focus { border: 2px solid #1E1E1E; }"_qs.arg(result_rules::kColumn.name()));
        // The callback may be empty, and calling an empty std::function throws, hence the test.
        connect(open, &QPushButton::clicked, this, [this] {
            if (m_params.seeFullSolution) m_params.seeFullSolution();
        });
        inside->addWidget(open, 0, Qt::AlignLeft);
    }
    column->addWidget(card);
}

// "all" shares the minus with unattempted. The return stands after the switch, without a default
// case, so a compiler that checks enum switches can point out a type added later.
QString SolutionQuestionCard::outcomeMark(AnswerSummaryType type) {
    switch (type) {
        case AnswerSummaryType::correct:
            return u"\u2714"_qs;
        case AnswerSummaryType::incorrect:
            return u"\u2716"_qs;
        case AnswerSummaryType::unattempted:
        case AnswerSummaryType::all:
            break;
    }
    return u"\u2212"_qs;
}

// The question is shared and const, so the bookmark works on a copy that is given this card's test
// and series ids. Both the constructor and refreshBookmark() go through here, which keeps the
// first bookmark and its successors alike.
SaveQuestionStatusWidget* SolutionQuestionCard::makeBookmark() {
    const QuestionDetails copy = m_params.question->copyWith(std::nullopt, std::nullopt, std::nullopt,
                                                             m_params.testId, m_params.testSeriesId);
    return new SaveQuestionStatusWidget(copy, m_params.testId, m_params.testSeriesId, {}, this);
}

// Puts a newly made bookmark in the old one's place in the row. A busy bookmark is left alone, so
// the state that led to this call is not drawn on it.
void SolutionQuestionCard::refreshBookmark() {
    if (!m_bookmark || m_bookmark->isBusy()) return;
    SaveQuestionStatusWidget* fresh = makeBookmark();
    // replaceWidget() hands back the layout item of the old widget, which now belongs to the
    // caller; deleting it frees the item but not the widget.
    delete m_top->replaceWidget(m_bookmark, fresh);
    // Out of the layout the old bookmark is still a child of the card and would stay painted until
    // the event loop deletes it, so it is hidden at once. The deferred deletion lets a call that
    // may still be running in it return first.
    m_bookmark->hide();
    m_bookmark->deleteLater();
    m_bookmark = fresh;
}

// --- AnswerSummary -----------------------------------------------------------------------------

namespace answer_summary {

// Sections keep the order in which their titles first appear: {A: 1} merged with {A: 2, B: 3}
// gives {A: 1, 2; B: 3}. Titles must match exactly. Target and source must be different lists, as
// the target grows while the source is walked.
void mergeMap(SectionQuestionsList& target, const SectionQuestionsList& source) {
    for (const auto& [title, questions] : source) {
        auto found = std::find_if(target.begin(), target.end(),
                                  [&title](const auto& entry) { return entry.first == title; });
        if (found == target.end())
            target.emplace_back(title, questions);
        else
            found->second.insert(found->second.end(), questions.begin(), questions.end());
    }
}

// Counts questions, not sections: sections of 3, 0 and 2 questions give 5. offersTranslation()
// compares this total for the two languages.
std::size_t getTotalListItems(const SectionQuestionsList& map) {
    std::size_t total = 0;
    for (const auto& entry : map) total += entry.second.size();
    return total;
}

// The filter is compared by its exact text, which must stay equal to the button labels made in the
// AnswerSummary constructor. A text that matches none of the three falls to the merged case. The
// type travels with the maps, so the cards get their mark and colour from it.
Maps mapsFor(const TestHelper& helper, const QString& filter) {
    using S = TestHelper::SectionQuestions;
    Maps maps;
    if (filter == u"Correct"_qs) {
        maps = {AnswerSummaryType::correct, result_rules::outcomeOf(helper, &S::correct),
                result_rules::outcomeOf(helper, &S::correctTranslated)};
    } else if (filter == u"Incorrect"_qs) {
        maps = {AnswerSummaryType::incorrect, result_rules::outcomeOf(helper, &S::wrong),
                result_rules::outcomeOf(helper, &S::wrongTranslated)};
    } else if (filter == u"Unattempted"_qs) {
        maps = {AnswerSummaryType::unattempted, result_rules::outcomeOf(helper, &S::unattempted),
                result_rules::outcomeOf(helper, &S::unattemptedTranslated)};
    } else {
        maps.type = AnswerSummaryType::all;
        // The order of this list decides the order within a section: correct, wrong, then
        // unattempted. A section with question 4 correct, 1 wrong and 2 unattempted is listed as
        // 4, 1, 2 and not by number.
        for (auto list : {&S::correct, &S::wrong, &S::unattempted})
            mergeMap(maps.primary, result_rules::outcomeOf(helper, list));
        for (auto list : {&S::correctTranslated, &S::wrongTranslated, &S::unattemptedTranslated})
            mergeMap(maps.translated, result_rules::outcomeOf(helper, list));
    }
    return maps;
}

}  // namespace answer_summary

AnswerSummary::AnswerSummary(Params params, QWidget* parent) : QWidget(parent), m_params(std::move(params)) {
    setObjectName(u"AnswerSummary"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 12, 8);
    column->setSpacing(10);

    auto* header = new QHBoxLayout;
    header->addWidget(ResultCard::heading(u"Solutions"_qs, this), 1);
    m_translate = new QPushButton(this);
    m_translate->setObjectName(u"translation"_qs);
    m_translate->setIcon(QIcon(u":/assets/images/translation.png"_qs));
    m_translate->setToolTip(u"Translate"_qs);
    m_translate->setFlat(true);
    connect(m_translate, &QPushButton::clicked, this, [this] { toggleTranslation(); });
    header->addWidget(m_translate);
    column->addLayout(header);

    auto* filters = new QWidget;
    auto* row = new QHBoxLayout(filters);
    row->setContentsMargins(0, 0, 0, 0);
    // One string serves as the button's text, its object name and the filter it sets, so a changed
    // label needs the same change in mapsFor() and rebuild().
    for (const QString& label : {u"Correct"_qs, u"Incorrect"_qs, u"Unattempted"_qs}) {
        auto* button = new QPushButton(label, filters);
        button->setObjectName(label);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::clicked, this, [this, label] { setFilter(label); });
        row->addWidget(button);
        m_filters.push_back(button);
    }
    row->addStretch();
    auto* scroller = new QScrollArea(this);
    scroller->setWidget(filters);
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The height is fixed to that of the button row with 4 pixels to spare, so on a narrow window
    // the row scrolls sideways alone.
    scroller->setFixedHeight(filters->sizeHint().height() + 4);
    column->addWidget(scroller);

    m_body = new QVBoxLayout;
    column->addLayout(m_body);
    // Needs m_translate, m_filters and m_body, so it comes after they are made.
    rebuild();
    followSavedQuestions();
}

void AnswerSummary::followSavedQuestions() {
    // Every state of the saved questions (a load, a removal, a refresh after a toggle elsewhere)
    // redraws the bookmarks of the cards in view; the cards and their texts stay.
    auto* root = platform::BlocProvider::root();
    // Without a root provider or the bloc there is nothing to listen to, and the cards keep the
    // bookmarks they were made with.
    if (!root || !root->provides<SavedQuestionsBloc>()) return;
    // Held as a shared pointer so the bloc outlives the subscription: m_savedSubscription is
    // declared later in the class and is therefore destroyed first.
    m_savedQuestions = root->get<SavedQuestionsBloc>();
    m_savedSubscription = m_savedQuestions->listen([this](const SavedQuestionsState&) {
        for (SolutionQuestionCard* card : liveCards()) card->refreshBookmark();
    });
}

// Goes through the positions and keeps those whose row is a card now; qobject_cast gives null for
// a null pointer as well as for another class, so the rest drop out.
std::vector<SolutionQuestionCard*> AnswerSummary::liveCards() const {
    std::vector<SolutionQuestionCard*> cards;
    if (!m_list) return cards;
    for (int position = 0; position < cardCount(); ++position)
        if (auto* card = qobject_cast<SolutionQuestionCard*>(m_list->rowWidget(position)))
            cards.push_back(card);
    return cards;
}

// Turns a list position into a section and a question through m_items. With sections of 3 and 2
// questions, position 4 is {1, 1}, the last question of the second section. The position must lie
// below cardCount(), the count the list was made with.
QWidget* AnswerSummary::buildCard(QWidget* parent, int position) {
    const Item item = m_items[static_cast<std::size_t>(position)];
    const auto& [title, questions] = m_selected[item.section];
    SolutionQuestionCard::Params card;
    card.sectionTitle = title;
    card.question = questions[item.question];
    card.type = m_maps.type;
    card.webViewInTest = m_params.webViewInTest;
    card.testId = m_params.testId;
    card.testSeriesId = m_params.testSeriesId;
    // The test is against "0" and not for "1", so a different value leaves the button in place.
    card.showsSolutionButton = result_rules::testSwitch(m_params.test, "show_solutions") != "0";
    // The bare position is enough, since rebuild() deletes the cards together with the list before
    // it refills m_items.
    card.seeFullSolution = [this, position] { openSolution(position); };
    return new SolutionQuestionCard(std::move(card), parent);
}

// Open to callers outside the list, so a position out of range is ignored. With sections of 3 and
// 2 questions, position 3 opens the second section at index 0 and pages through its 2 questions.
void AnswerSummary::openSolution(int position) {
    if (position < 0 || position >= cardCount()) return;
    const Item item = m_items[static_cast<std::size_t>(position)];
    const TestAnswerSection::Questions questions = m_selected[item.section].second;
    // The translation's full solutions go with its questions.
    const auto rows =
        m_translated && m_params.translatedSolutions ? m_params.translatedSolutions : m_params.solutions;
    // The page builder captures copies of the questions, type and solutions, so it depends neither
    // on this widget nor on a later rebuild().
    moveTo(
        this,
        [questions, index = static_cast<int>(item.question), type = m_maps.type,
         solutions = SolutionSet{rows, m_params.testId, m_params.testSeriesId}] {
            return new ShowSolution(questions, index, type, solutions);
        },
        u"ShowSolution"_qs);
}

bool AnswerSummary::translationOffered() const { return answer_summary::offersTranslation(m_maps); }

// A text other than the three labels shows the merged questions and leaves no button marked as
// chosen.
void AnswerSummary::setFilter(const QString& filter) {
    m_filter = filter;
    rebuild();
}

void AnswerSummary::toggleTranslation() {
    m_translated = !m_translated;
    rebuild();
}

// Brings the whole widget in line with m_filter and m_translated. Without a helper it returns at
// once and the body stays empty.
void AnswerSummary::rebuild() {
    if (!m_params.helper) return;
    m_maps = answer_summary::mapsFor(*m_params.helper, m_filter);
    m_selected = m_translated ? m_maps.translated : m_maps.primary;
    m_translate->setVisible(translationOffered());
    for (QPushButton* button : m_filters) {
        const QString label = button->text();
        const AnswerSummaryType type = label == u"Correct"_qs     ? AnswerSummaryType::correct
                                       : label == u"Incorrect"_qs ? AnswerSummaryType::incorrect
                                                                  : AnswerSummaryType::unattempted;
        const QString colour = answerSummaryColor(type).name();
        // The chosen button is filled with its outcome's colour and has white text; the others
        // swap the two.
        const bool chosen = label == m_filter;
        button->setStyleSheet(
            u"QPushButton { border: 1px solid %1; border-radius: 16px; padding: 6px 16px; "
            "background: %2; color: %3; }"_qs.arg(colour, chosen ? colour : u"white"_qs,
                                                  chosen ? u"white"_qs : colour));
    }

    // Nothing in the old list is running: it goes at once, before its rows could be asked for
    // positions of the new map.
    delete m_content;
    // m_content and m_list may point to the same deleted widget, so both are cleared; liveCards()
    // relies on a null m_list to know there is nothing to ask.
    m_content = nullptr;
    m_list = nullptr;
    m_items.clear();
    // Flattens the map so that an index into m_items is a card position. Sections of 2, 0 and 1
    // questions give {0, 0}, {0, 1}, {2, 0}: an empty section takes no position, but the numbering
    // of the sections is kept.
    for (std::size_t section = 0; section < m_selected.size(); ++section)
        for (std::size_t question = 0; question < m_selected[section].second.size(); ++question)
            m_items.push_back({section, question});
    if (!m_items.empty()) {
        // Cards are made only while in view: a long paper holds question views (and web views)
        // for what is visible alone.
        m_list =
            new LazyListView([this](QWidget* parent, int position) { return buildCard(parent, position); },
                             cardCount(), Qt::Vertical);
        m_list->setObjectName(u"answerSummaryCards"_qs);
        m_list->setMinimumHeight(360);
        // m_content stands for whichever of the two widgets is shown, so the next rebuild() has
        // one pointer to delete.
        m_content = m_list;
    } else {
        m_content = new QWidget;
        m_content->setObjectName(u"answerSummaryNoData"_qs);
        auto* empty = new QVBoxLayout(m_content);
        auto* picture = new QLabel(m_content);
        picture->setPixmap(QPixmap(u":/assets/images/new_test_result_no_data.png"_qs)
                               .scaledToWidth(160, Qt::SmoothTransformation));
        picture->setAlignment(Qt::AlignCenter);
        empty->addWidget(picture);
        auto* text = ResultCard::text(QString::fromLatin1(kNoData), m_content, 14);
        text->setAlignment(Qt::AlignCenter);
        empty->addWidget(text);
    }
    // Both kinds of content are made without a parent; adding them to the layout makes them
    // children of this widget.
    m_body->addWidget(m_content);
}

}  // namespace app
