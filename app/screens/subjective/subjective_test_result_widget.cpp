/*
 * Draws whatever state the attempt bloc is in as one child view, replacing the previous view each
 * time. The constructor subscribes and then draws the present state, so a view exists before the
 * first notification. apply() picks the view for a state and show() swaps it in; a loaded result
 * goes through resultView(), which leaves out several blocks when their data is missing. lines()
 * and buttons() keep no list of their own but read the widget tree back, so they depend on the
 * labels, object names and property set while building.
 */
#include "app/screens/subjective/subjective_test_result_widget.h"

#include <QAbstractButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/helpers/ui_helper.h"
#include "app/screens/test_result/result_openers.h"
#include "app/ui/load_failure_view.h"
#include "app/ui/loading.h"
#include "app/ui/no_data.h"
#include "app/ui/offline.h"
#include "app/ui/primary_button.h"
#include "app/ui/question/test_html_widget_selector.h"
#include "app/ui/secondary_button.h"
#include "platform/bloc/bloc_provider.h"

namespace app {

namespace {

// Absent becomes empty text, so a figure such as the marks keeps its label and shows nothing under
// it.
QString subjectiveResultText(const std::optional<std::string>& value) {
    return QString::fromStdString(value.value_or(std::string()));
}

// An absent value and a present but empty one both count as not filled, so neither draws a remark,
// a section or a document button.
bool filled(const std::optional<std::string>& value) { return value && !value->empty(); }

// Plain text is forced because QLabel otherwise guesses the format and could render markup found
// in a remark or an answer. The two arg() calls fill the size, then the weight: 15 with bold gives
// "font-size: 15px; font-weight: 600". The transparent background lets the box or row behind show
// through.
QLabel* subjectiveLabel(const QString& text, QWidget* parent, int size = 14, bool bold = false) {
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(
        u"font-size: %1px; font-weight: %2; background: transparent;"_qs.arg(size).arg(bold ? 600 : 400));
    return label;
}

// A label over a value, as every figure of the result shows.
QWidget* subjectiveFigure(const QString& label, const QString& value, QWidget* parent,
                          Qt::Alignment alignment = Qt::AlignLeft) {
    auto* cell = new QWidget(parent);
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* top = subjectiveLabel(label, cell, 13);
    auto* bottom = subjectiveLabel(value, cell, 15, true);
    top->setAlignment(alignment);
    bottom->setAlignment(alignment);
    column->addWidget(top);
    column->addWidget(bottom);
    return cell;
}

QFrame* subjectiveDivider(QWidget* parent, QFrame::Shape shape = QFrame::HLine) {
    auto* line = new QFrame(parent);
    line->setFrameShape(shape);
    line->setStyleSheet(u"color: #D0D0D0;"_qs);
    return line;
}

// The locale's "yMMMd" date ("Mar 2, 2026"), written as the Qt pattern it stands for; an absent or
// unreadable date shows the empty text.
QString subjectiveDate(const std::optional<QDateTime>& date) {
    return date && date->isValid() ? UIHelper::getFormattedDate(*date, u"MMM d, yyyy"_qs) : QString();
}

// The box starts without a parent and takes over content through its layout; show() later gives
// the box a parent the same way. The style is tied to the object name, because a bare background
// rule would also reach the widgets inside.
QWidget* lightBox(QWidget* content) {
    auto* box = new QFrame;
    box->setObjectName(u"subjectiveResultBox"_qs);
    box->setStyleSheet(u"#subjectiveResultBox { background: #F4F7FB; border-radius: 12px; }"_qs);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(16, 14, 16, 14);
    column->addWidget(content);
    return box;
}

}  // namespace

SubjectiveTestResultWidget::SubjectiveTestResultWidget(QWidget* parent) : QWidget(parent) {
    setObjectName(u"SubjectiveTestResultWidget"_qs);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 8, 0, 8);
    m_bloc = platform::BlocProvider::lookup<SubjectiveTestAttemptBloc>(this);
    m_subscription = m_bloc->listen([this](const SubjectiveTestAttemptState& state) { apply(state); });
    apply(m_bloc->state());
}

QStringList SubjectiveTestResultWidget::lines() const {
    QStringList texts;
    if (!m_current) return texts;
    // isVisibleTo() asks whether a label would show if the view did, so the list is right even
    // before the window is on screen, when isVisible() would reject every label.
    for (const QLabel* label : m_current->findChildren<QLabel*>())
        if (!label->text().isEmpty() && label->isVisibleTo(m_current)) texts << label->text();
    // findChildren() does not return the object it is called on, so a view that is itself a label
    // is added separately, at the front.
    if (const auto* label = qobject_cast<const QLabel*>(m_current)) texts.prepend(label->text());
    return texts;
}

QStringList SubjectiveTestResultWidget::buttons() const {
    QStringList captions;
    if (!m_current) return captions;
    // The marker property set in resultView() tells the document buttons from other widgets, and
    // the object name carries the caption. A new button must pass through mark() to be listed.
    for (const QWidget* button : m_current->findChildren<QWidget*>())
        if (button->property("resultButton").toBool()) captions << button->objectName();
    return captions;
}

// The layout takes ownership of view. The old view is deleted only once control is back in the
// event loop, so a handler running inside it, such as a retry, can finish. The name hides
// QWidget::show() for code holding this type, which has to call that one through QWidget.
void SubjectiveTestResultWidget::show(QWidget* view) {
    if (m_current) m_current->deleteLater();
    m_current = view;
    m_column->addWidget(view);
}

// The named alternatives are tested first and whatever is left is drawn as Offline, so a state
// newly added to the variant lands there until it gets its own branch.
void SubjectiveTestResultWidget::apply(const SubjectiveTestAttemptState& state) {
    if (std::holds_alternative<SubjectiveTestAttemptLoading>(state)) return show(new Loading(this));
    if (std::holds_alternative<SubjectiveTestAttemptNoData>(state))
        return show(lightBox(new NoData(QString::fromLatin1(kNoResult))));
    if (const auto* error = std::get_if<SubjectiveTestAttemptError>(&state)) {
        // The retry callback outlives this call while state is only a reference, so it keeps its
        // own copies of the id and the bloc pointer.
        const std::string testId = error->testId;
        return show(LoadFailureView::forMessage(
            error->error, [bloc = m_bloc, testId] { bloc->add(LoadSubjectiveTestAttemptEvent{testId}); },
            this));
    }
    const auto* loaded = std::get_if<SubjectiveTestAttemptLoaded>(&state);
    if (!loaded) return show(new Offline(this));
    // Loaded without a result ends in the same message as no data. The reattempt flag is not
    // looked at here, so an earlier result stays readable while the student answers again.
    if (!loaded->response.result) return show(lightBox(new NoData(QString::fromLatin1(kNoResult))));
    show(lightBox(resultView(*loaded->response.result)));
}

// The page is returned without a parent for lightBox() to adopt. Texts are copied out of result
// while building, since the page and its button handlers can outlast the state it came from.
QWidget* SubjectiveTestResultWidget::resultView(const SubjectiveTestAttemptResult& result) {
    auto* view = new QWidget;
    view->setObjectName(u"subjectiveResult"_qs);
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(subjectiveLabel(u"Result:"_qs, view, 17, true));

    auto* figures = new QHBoxLayout;
    // Stretch 6 and 4 share the width left by the divider: of 500 spare pixels the marks get about
    // 300 and the rank about 200.
    figures->addWidget(
        subjectiveFigure(u"Marks Obtained"_qs, subjectiveResultText(result.marksObtained), view), 6);
    figures->addWidget(subjectiveDivider(view, QFrame::VLine));
    figures->addWidget(subjectiveFigure(u"Rank"_qs, QString::number(result.rank), view), 4);
    column->addLayout(figures);
    column->addWidget(subjectiveDivider(view));

    auto* dates = new QHBoxLayout;
    dates->addWidget(subjectiveFigure(u"Attempted On"_qs, subjectiveDate(result.attemptDatetime), view));
    dates->addStretch();
    dates->addWidget(
        subjectiveFigure(u"Result Date"_qs, subjectiveDate(result.resultDatetime), view, Qt::AlignRight));
    column->addLayout(dates);

    if (filled(result.remark))
        column->addWidget(subjectiveFigure(u"Remarks"_qs, subjectiveResultText(result.remark), view));

    // The two arrays run in parallel: index i must mean the same section in both. They hold
    // pointers into result, so no string is copied. A further section needs an entry in each and a
    // higher loop bound.
    const std::optional<std::string>* names[] = {&result.section1Name, &result.section2Name,
                                                 &result.section3Name, &result.section4Name,
                                                 &result.section5Name};
    const std::optional<std::string>* marks[] = {&result.section1Marks, &result.section2Marks,
                                                 &result.section3Marks, &result.section4Marks,
                                                 &result.section5Marks};
    // Built without a parent because it may not be needed: either the scroll area takes it over or
    // the else branch deletes it.
    auto* sections = new QWidget;
    auto* sectionRow = new QHBoxLayout(sections);
    sectionRow->setContentsMargins(0, 0, 0, 0);
    int entries = 0;
    for (std::size_t i = 0; i < 5; ++i) {
        // A section needs both its name and its marks; "Algebra" with empty marks is skipped and
        // the next section moves up into its place.
        if (!filled(*names[i]) || !filled(*marks[i])) continue;
        auto* entry =
            subjectiveFigure(subjectiveResultText(*names[i]), subjectiveResultText(*marks[i]), sections);
        entry->setObjectName(u"sectionEntry"_qs);
        sectionRow->addWidget(entry);
        ++entries;
    }
    if (entries > 0) {
        sectionRow->addStretch();
        column->addWidget(subjectiveLabel(u"Sections"_qs, view, 14, true));
        auto* scroll = new QScrollArea(view);
        scroll->setWidget(sections);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Measured after the entries are in, since the hint depends on them. With the vertical bar
        // off, a lower area would cut the text with no way to scroll to it. A hint of 44 gives a
        // height of 60.
        scroll->setFixedHeight(sections->sizeHint().height() + 16);
        column->addWidget(scroll);
    } else {
        delete sections;
    }

    if (result.qna && !result.qna->empty()) {
        column->addWidget(subjectiveDivider(view));
        column->addWidget(subjectiveLabel(u"Questions : "_qs, view, 15, true));
        int position = 0;
        for (const QnaResponse& item : *result.qna) {
            // Counted from 1, so the number shown and the striping agree: entries 1, 3 and 5 are
            // white, while 2 and 4 let the box show through.
            ++position;
            auto* entry = new QFrame(view);
            entry->setObjectName(u"qnaEntry"_qs);
            entry->setStyleSheet(position % 2 == 1
                                     ? u"#qnaEntry { background: white; border-radius: 8px; }"_qs
                                     : u"#qnaEntry { background: transparent; }"_qs);
            auto* inside = new QVBoxLayout(entry);
            inside->setContentsMargins(10, 8, 10, 8);
            auto* questionRow = new QHBoxLayout;
            questionRow->addWidget(subjectiveLabel(QString::number(position) + u".)  "_qs, entry), 0,
                                   Qt::AlignTop);
            TestHtmlWidgetSelector::Params html;
            // The question is handed over as HTML, while the answer below goes through a
            // plain-text label, so tags typed by a student appear as typed.
            html.html = QString::fromStdString(item.question);
            questionRow->addWidget(new TestHtmlWidgetSelector(std::move(html), entry), 1);
            inside->addLayout(questionRow);
            inside->addWidget(subjectiveLabel(QString::fromStdString(item.answer), entry, 14, true));
            if (!item.remarks.empty()) {
                auto* remarks =
                    subjectiveLabel(u"Remarks : "_qs + QString::fromStdString(item.remarks), entry);
                remarks->setAlignment(Qt::AlignCenter);
                inside->addWidget(remarks);
            }
            column->addWidget(entry);
        }
    }

    const QString id = QString::fromStdString(result.id);
    auto mark = [](QWidget* button, const QString& caption) {
        button->setObjectName(caption);
        button->setProperty("resultButton", true);
        return button;
    };
    auto* documents = new QHBoxLayout;
    // Handlers capture id and link by value because they run on a later press, when result may be
    // gone. They also capture the widget itself rather than the page, which show() may replace.
    if (filled(result.solutionsVideo))
        documents->addWidget(
            mark(new PrimaryButton({.onPressed =
                                        [this, id, link = subjectiveResultText(result.solutionsVideo)] {
                                            result_openers::openRecordedVideo(this, id, link,
                                                                              u"Discussion Video"_qs);
                                        },
                                    .text = u"Discussion Video"_qs},
                                   view),
                 u"Discussion Video"_qs));
    if (filled(result.solutionPdfLink))
        documents->addWidget(
            mark(new PrimaryButton({.onPressed =
                                        [this, id, link = subjectiveResultText(result.solutionPdfLink)] {
                                            result_openers::openPdf(this, link, {}, id, std::nullopt, false);
                                        },
                                    .text = u"View Solution"_qs},
                                   view),
                 u"View Solution"_qs));
    column->addLayout(documents);
    if (filled(result.resultPdfLink))
        column->addWidget(mark(
            new SecondaryButton({.onPressed =
                                     [this, id, link = subjectiveResultText(result.resultPdfLink)] {
                                         result_openers::openPdf(this, link, {}, id, std::nullopt, false);
                                     },
                                 .text = u"View Result PDF"_qs},
                                view),
            u"View Result PDF"_qs));
    return view;
}

}  // namespace app
