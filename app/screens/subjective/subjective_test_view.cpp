/*
 * Builds one scrolling card inside a titled frame and decides once, in the constructor, how the
 * test is answered. A question-and-answer test gets the form; any other response type gets a tab
 * bar and a body that are handed the same tab notifier, through which the body learns which tab to
 * draw. After construction the screen's only remaining logic is its reply to a back request, which
 * depends on the form alone.
 */
#include "app/screens/subjective/subjective_test_view.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/screens/subjective/qna_subjective_test.h"
#include "app/screens/subjective/subjective_test_view_body.h"
#include "app/screens/routes/subjective_routes.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/leave_test_dialog.h"
#include "app/ui/value_notifier.h"
#include "app/ui/vertical_tab_bar.h"

namespace app {
namespace {

// An absent value leaves the number blank but keeps the caption, so the figures hold their
// columns.
QWidget* subjectiveFigure(const std::optional<std::string>& value, const QString& caption, QWidget* parent) {
    auto* figure = new QWidget(parent);
    auto* column = new QVBoxLayout(figure);
    column->setContentsMargins(0, 0, 0, 0);
    auto* number = new QLabel(QString::fromStdString(value.value_or(std::string())), figure);
    number->setAlignment(Qt::AlignCenter);
    number->setStyleSheet(u"font-size: 18px; font-weight: 600;"_qs);
    auto* label = new QLabel(caption, figure);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(u"color: #667085;"_qs);
    column->addWidget(number);
    column->addWidget(label);
    return figure;
}

// Tapping the card outside a field takes the focus away, which closes the keyboard.
class FocusClearingCard : public QFrame {
public:
    using QFrame::QFrame;

protected:
    // Only presses that no child accepted arrive here, so clicking into a text field keeps its
    // focus. focusWidget() is null when nothing inside the card has taken focus yet.
    void mousePressEvent(QMouseEvent* event) override {
        if (QWidget* focused = focusWidget()) focused->clearFocus();
        QFrame::mousePressEvent(event);
    }
};

}  // namespace

SubjectiveTestView::SubjectiveTestView(std::optional<AllCourseData> course, TestPDFData testPdf,
                                       std::optional<TestSeriesData> testSeries, QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"SubjectiveTestView"_qs);
    // Created for both kinds of test, unlike the other members: tabBar() and body() stay null for
    // a question-and-answer test, and qnaForm() for the rest, so callers have to check them.
    m_tab = new ValueNotifier(0, this);
    auto* card = new FocusClearingCard;
    card->setObjectName(u"subjectiveCard"_qs);
    card->setStyleSheet(u"#subjectiveCard { background: white; border-radius: 12px; }"_qs);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    auto* figures = new QHBoxLayout;
    figures->addWidget(subjectiveFigure(testPdf.questions, u"Questions"_qs, card));
    figures->addWidget(subjectiveFigure(testPdf.marks, u"Marks"_qs, card));
    figures->addWidget(subjectiveFigure(testPdf.time, u"Minutes"_qs, card));
    column->addLayout(figures);
    auto* divider = new QFrame(card);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(u"color: #EAECF0;"_qs);
    column->addWidget(divider);

    if (testPdf.responseType == SubjectiveTestResponseType::qna) {
        m_qna = new QnaSubjectiveTest(testPdf, card);
        column->addWidget(m_qna);
    } else {
        auto* tabs = new QScrollArea(card);
        tabs->setFrameShape(QFrame::NoFrame);
        tabs->setWidgetResizable(true);
        tabs->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Too wide a bar scrolls sideways under the wheel or the trackpad, without a bar of its own.
        tabs->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_tabBar = new VerticalTabBar(m_tab);
        tabs->setWidget(m_tabBar);
        // Holds the area to the height of the tab bar plus 4 pixels, since a scroll area's own
        // preferred height need not match its content.
        tabs->setFixedHeight(m_tabBar->sizeHint().height() + 4);
        column->addWidget(tabs);
        SubjectiveTestViewBody::Params body;
        body.tab = m_tab;
        body.course = std::move(course);
        // Copied, not moved like the course and the series, because the frame's title is still
        // read from testPdf below.
        body.test = testPdf;
        body.series = std::move(testSeries);
        m_body = new SubjectiveTestViewBody(std::move(body), card);
        column->addWidget(m_body);
    }
    column->addStretch(1);

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* holder = new QWidget;
    auto* padding = new QVBoxLayout(holder);
    padding->setContentsMargins(12, 12, 12, 12);
    // The card was created without a parent; this layout hands it to holder, which the scroll area
    // then owns.
    padding->addWidget(card);
    scroll->setWidget(holder);

    CustomScaffold::Params frame;
    frame.body = scroll;
    frame.title = QString::fromStdString(testPdf.title.value_or(std::string()));
    frame.backgroundColor = QColor(0xF2, 0xF4, 0xF7);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new CustomScaffold(std::move(frame), this));
}

QWidget* makeScreen(const SubjectiveTestViewRoute& route) {
    return new SubjectiveTestView(route.course, route.testPdf, route.series);
}

// True lets the screen go. The order of the terms matters: the dialog opens only when there is a
// form and it holds typed text, and its answer then decides.
bool SubjectiveTestView::routeWillPop() {
    return !m_qna || !m_qna->hasTypedAnswers() || LeaveTestDialog::ask(this);
}

}  // namespace app
