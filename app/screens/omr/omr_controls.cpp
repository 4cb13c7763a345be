/*
 * Shows the controls for one question of an answer sheet: a header, the answer bubbles and the
 * buttons for moving. Each showQuestion call replaces the whole body with one built for the given
 * state. The buttons change nothing here themselves; they send events to the bloc, carrying the
 * record and index they were built with. The bloc is held weakly, so a click after it has gone
 * does nothing.
 */
#include "app/screens/omr/omr_controls.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/blocs/omr/omr_test_bloc.h"
#include "app/models/number_text.h"
#include "app/screens/omr/omr_test_options_builder.h"
#include "app/screens/omr/retire_part.h"

namespace app {
namespace {

QPushButton* textButton(const QString& text, QWidget* parent) {
    // "&" would be taken for a shortcut mark.
    auto* button = new QPushButton(QString(text).replace(u'&', u"&&"_qs), parent);
    // The object name keeps the plain text, so "Save & Next" is found under that name although its
    // label is set with a doubled "&".
    button->setObjectName(text);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        u"QPushButton { color: #1565C0; font-weight: bold; padding: 6px 12px; border: none; }"_qs);
    return button;
}

}  // namespace

OMRControls::OMRControls(std::weak_ptr<OmrTestBloc> omr, bool viewResult,
                         std::optional<TestOmrSolutionModel> answerKey, QWidget* parent)
    : QWidget(parent), m_omr(std::move(omr)), m_viewResult(viewResult), m_answerKey(std::move(answerKey)) {
    setObjectName(u"OMRControls"_qs);
    // A QWidget subclass paints a style sheet background only with this attribute. The selector
    // uses the object name, which keeps the grey from spreading to the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(u"#OMRControls { background: #EEEEEE; }"_qs);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

// Gives null for a hidden button, so callers get only one that can be used. isHidden is asked
// rather than isVisible, which would also be false while a parent is not yet shown.
QPushButton* OMRControls::previousButton() const {
    return m_previous && !m_previous->isHidden() ? m_previous : nullptr;
}

QPushButton* OMRControls::forwardButton() const {
    return m_forward && !m_forward->isHidden() ? m_forward : nullptr;
}

void OMRControls::showQuestion(const QuestionLoaded& state) {
    retirePart(m_body);
    m_body = new QWidget(this);
    // The layout also shows the new body, which Qt would otherwise leave invisible when the parent
    // is already on screen.
    layout()->addWidget(m_body);
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(16, 10, 16, 6);
    column->setSpacing(6);

    const std::size_t index = state.index;
    const auto record = state.record;
    auto* header = new QHBoxLayout;
    // The index counts from 0, the label from 1: index 0 reads "Q-1".
    auto* number = new QLabel(u"Q-"_qs + QString::number(index + 1), m_body);
    number->setObjectName(u"omrQuestionNumber"_qs);
    number->setStyleSheet(u"font-weight: bold; font-size: 16px;"_qs);
    header->addWidget(number);
    header->addSpacing(12);
    header->addWidget(new QLabel(u"Mark your answer"_qs, m_body));
    header->addStretch(1);
    auto* viewAll = textButton(u"View all"_qs, m_body);
    // Record and index are captured by value, as the handler runs after this method has returned.
    connect(viewAll, &QPushButton::clicked, this, [this, record, index] {
        if (auto omr = m_omr.lock()) omr->add(ViewTestSummary{record, index});
    });
    m_viewAll = viewAll;
    header->addWidget(viewAll);
    column->addLayout(header);

    OMRTestOptionsBuilder::Params bubbles;
    bubbles.record = record;
    bubbles.index = index;
    // The answer key is passed on only when results are viewed, which is also when the answers
    // flag is off.
    if (m_viewResult) bubbles.answerKey = m_answerKey;
    bubbles.answers = !m_viewResult;
    bubbles.omr = m_omr;
    m_options = new OMRTestOptionsBuilder(std::move(bubbles), m_body);
    column->addWidget(m_options);

    auto* moves = new QHBoxLayout;
    m_previous = textButton(u"Previous"_qs, m_body);
    m_previous->setVisible(index > 0);
    connect(m_previous, &QPushButton::clicked, this, [this, record, index] {
        if (auto omr = m_omr.lock()) omr->add(MoveToPreviousQuestion{index, record});
    });
    moves->addWidget(m_previous);
    // The stretch keeps the forward button at the right edge even when Previous is hidden.
    moves->addStretch(1);
    // The answer is stored as the bubble is tapped: the forward button only moves.
    m_forward = textButton(m_viewResult ? u"Next"_qs : u"Save & Next"_qs, m_body);
    // The question count is read from text, and one that cannot be read counts as 0, which hides
    // the forward button. With 10 questions, index 8 gives 9 < 10 and shows it, index 9 gives 10 <
    // 10 and hides it. The index is cast to a signed type because a negative count compared as
    // unsigned would look huge.
    const std::int64_t questions = number_text::readWhole(record->questions).value_or(0);
    m_forward->setVisible(static_cast<std::int64_t>(index) + 1 < questions);
    connect(m_forward, &QPushButton::clicked, this, [this, record, index] {
        if (auto omr = m_omr.lock()) omr->add(MoveToNextQuestion{record, index});
    });
    moves->addWidget(m_forward);
    column->addLayout(moves);
    column->addStretch(1);
}

}  // namespace app
