/*
 * Shows the title, figures and instructions page of an OMR attempt and opens its question paper
 * once the declaration is ticked. The constructor builds the whole page and settles m_skip; from
 * then on the check box drives setAgreed(), which swaps in a new button, and a press on that
 * button goes through attemptTest() to openPaper(). With m_skip set, showEvent() reaches
 * openPaper() with no tick at all. Both ways share m_left, so one screen opens the paper at most
 * once.
 */
#include "app/screens/test_launch/omr_test_terms.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "app/base/blank_text.h"
#include "app/helpers/page_route.h"
#include "app/screens/navigate.h"
#include "app/screens/routes/omr_routes.h"
#include "app/screens/routes/test_launch_routes.h"
#include "app/screens/routes/web_routes.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/primary_button.h"

namespace app {
namespace {

// One figure of the row: an icon over its text.
QWidget* omrFigure(QStyle::StandardPixmap icon, const QString& text, const QString& name) {
    // The figure is returned without a parent. The row layout takes it in, and it becomes a child
    // of the page body when that row is added to the column.
    auto* figure = new QWidget;
    auto* column = new QVBoxLayout(figure);
    column->setContentsMargins(0, 0, 0, 0);
    auto* glyph = new QLabel(figure);
    glyph->setPixmap(figure->style()->standardIcon(icon).pixmap(24, 24));
    glyph->setAlignment(Qt::AlignCenter);
    auto* label = new QLabel(text, figure);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    column->addWidget(glyph);
    column->addWidget(label);
    return figure;
}

}  // namespace

OMRTestTerms::OMRTestTerms(OmrTestTermsRoute route, QWidget* parent)
    : QWidget(parent), m_route(std::move(route)) {
    setObjectName(u"OMRTestTerms"_qs);
    // A missing address and a blank one count the same: either way there are no instructions to
    // agree to. The test for a missing value must come first, because the second half dereferences
    // the optional.
    m_skip = !m_route.termsUrl || isBlank(*m_route.termsUrl);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    // Read from m_route, since the `route` parameter was moved from in the initializer list.
    const TestOmrModel& attempt = m_route.omrTestHistory;
    auto* title = new QLabel(QString::fromStdString(attempt.title), body);
    title->setObjectName(u"testTitle"_qs);
    title->setWordWrap(true);
    title->setStyleSheet(u"font-size: 18px; font-weight: bold;"_qs);
    column->addWidget(title);
    auto* heading = new QLabel(u"Instruction"_qs, body);
    heading->setStyleSheet(u"font-size: 16px; font-weight: 600;"_qs);
    column->addWidget(heading);
    auto* figures = new QHBoxLayout;
    figures->addWidget(omrFigure(QStyle::SP_MessageBoxQuestion,
                                 QString::fromStdString(attempt.questions) + u" Questions(s)"_qs,
                                 u"questions"_qs));
    figures->addWidget(omrFigure(QStyle::SP_BrowserReload,
                                 QString::fromStdString(attempt.time) + u" Minutes(s)"_qs, u"minutes"_qs));
    figures->addWidget(omrFigure(QStyle::SP_DialogApplyButton,
                                 QString::fromStdString(attempt.marks) + u" Marks"_qs, u"marks"_qs));
    column->addLayout(figures);

    QWidget* page = nullptr;
    if (m_skip) {
        // An empty widget takes the page's place, so no web view is built for a screen about to be
        // replaced, and the shared lines below still have a page to name and lay out.
        page = new QWidget;
    } else {
        page = screenFor(MyWebViewRoute{
            .url = QString::fromStdString(*m_route.termsUrl), .showAppBar = false, .horizontalPadding = 0.0});
    }
    page->setObjectName(u"termsPage"_qs);
    column->addWidget(page, 1);

    // A check box's own text does not wrap: the declaration is a label beside it.
    m_declaration = new QCheckBox(body);
    m_declaration->setObjectName(u"declaration"_qs);
    auto* declarationRow = new QHBoxLayout;
    auto* declarationText = new QLabel(QString::fromUtf8(kDeclaration), body);
    declarationText->setObjectName(u"declarationText"_qs);
    declarationText->setWordWrap(true);
    declarationRow->addWidget(m_declaration, 0, Qt::AlignTop);
    declarationRow->addWidget(declarationText, 1);
    column->addLayout(declarationRow);
    connect(m_declaration, &QCheckBox::toggled, this, [this](bool on) { setAgreed(on); });

    m_column = column;
    // Makes the first button, disabled. It has to run after m_column is set and after the
    // declaration row is added, because the first button is appended at the end of the column and
    // later ones inherit that position.
    setAgreed(false);

    CustomScaffold::Params frame;
    frame.body = body;
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new CustomScaffold(std::move(frame), this));
}

void OMRTestTerms::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The zero timer lets the show finish before this screen is replaced, and having `this` as its
    // context drops the call if the screen is destroyed first. If two shows queue two timers, the
    // second finds m_left set in openPaper() and does nothing.
    if (m_skip && !m_left) QTimer::singleShot(0, this, [this] { openPaper(); });
}

void OMRTestTerms::setAgreed(bool agreed) {
    m_isAgreed = agreed;
    // The button's look is fixed when it is made: a new one takes the old one's place. Its action
    // checks the box again.
    PrimaryButton::Params button;
    button.text = u"Attempt Test"_qs;
    button.isFullWidth = true;
    button.isDisabled = !agreed;
    button.onPressed = [this] { attemptTest(); };
    auto* made = new PrimaryButton(std::move(button));
    made->setObjectName(u"attemptTest"_qs);
    if (m_attempt) {
        // replaceWidget() hands back the old layout item, which the caller owns, hence the delete.
        // It does not delete the old button itself, so that is released separately on the next
        // line.
        delete m_column->replaceWidget(m_attempt, made);
        m_attempt->deleteLater();
    } else {
        m_column->addWidget(made);
    }
    m_attempt = made;
}

void OMRTestTerms::attemptTest() {
    // Public, so it can be called without the button: the flag is checked here and not left to the
    // button's disabled state. The skip path calls openPaper() directly and never meets this
    // check.
    if (!m_isAgreed) return;
    openPaper();
}

void OMRTestTerms::openPaper() {
    if (m_left) return;
    // Set before navigating, so a second press or a queued timer that arrives while the screen is
    // being replaced cannot open a second paper.
    m_left = true;
    OmrQuestionPaperScreenRoute paper;
    paper.omrTestHistory = m_route.omrTestHistory;
    paper.isResume = m_route.isResume;
    paper.reattempt = m_route.reattempt;
    paper.solutionUrl = QString::fromStdString(m_route.solutionUrl);
    navigateReplacing(this, std::move(paper));
}

QWidget* makeScreen(const OmrTestTermsRoute& route) { return new OMRTestTerms(route); }

}  // namespace app
