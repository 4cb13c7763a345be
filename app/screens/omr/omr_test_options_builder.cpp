/*
 * Lays out the answer bubbles of one question in the constructor and colours them there, from the
 * stored attempt and, when given, the answer key. Nothing here restyles a bubble afterwards: a tap
 * only sends an event to the bloc, so a changed answer shows once the row is built anew. The bloc
 * is held weakly, so the row does not keep it alive.
 */
#include "app/screens/omr/omr_test_options_builder.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "app/blocs/omr/omr_test_bloc.h"
#include "app/models/number_text.h"
#include "app/storage/utility.h"

namespace app {
namespace {

// Side of a bubble in pixels. The corner radius and the height of the strip are derived from it,
// so the three change together.
constexpr int kBubble = 40;

// The radius is half the side, 20 for 40, which makes the square button a circle. The number takes
// %3 because the two strings before it have used up %1 and %2.
QString bubbleStyle(OMRTestOptionsBuilder::Fill fill, bool darkLetter) {
    const char* background = fill == OMRTestOptionsBuilder::Fill::green ? "#43A047"
                             : fill == OMRTestOptionsBuilder::Fill::red ? "#E53935"
                                                                        : "white";
    const char* letter = darkLetter ? "#212121" : "#616161";  // grey 900, grey 700
    return QStringLiteral(
               "QToolButton { background: %1; color: %2; border: 1px solid #9E9E9E;"
               " border-radius: %3px; font-weight: bold; }")
        .arg(QLatin1String(background), QLatin1String(letter))
        .arg(kBubble / 2);
}

}  // namespace

// With a key the attempt's state is not looked at: key B and mark C give B green, C red and the
// others white. A key entry without a solution matches no letter, so a marked one turns red.
OMRTestOptionsBuilder::Fill OMRTestOptionsBuilder::fillOf(const TestOmrAttemptModel& entry,
                                                          const TestOmrSolution* keyEntry,
                                                          const std::string& letter) {
    if (keyEntry) {
        const bool isKey = keyEntry->solution && *keyEntry->solution == letter;
        if (entry.optionSelected == letter) return isKey ? Fill::green : Fill::red;
        return isKey ? Fill::green : Fill::white;
    }
    // The letter alone is not enough: an option held by an entry in another state stays white.
    return entry.state == TestOmrAttemptState::attempted && entry.optionSelected == letter ? Fill::green
                                                                                           : Fill::white;
}

OMRTestOptionsBuilder::OMRTestOptionsBuilder(Params params, QWidget* parent)
    : QScrollArea(parent), m_params(std::move(params)) {
    setObjectName(u"OMRTestOptionsBuilder"_qs);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidgetResizable(true);
    setFixedHeight(kBubble + 12);
    setStyleSheet(u"QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"_qs);

    auto* strip = new QWidget;
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 4, 0, 4);
    row->setSpacing(12);
    // The record and its attempt list must both be present here; only the index is checked against
    // the size.
    const auto& answers = *m_params.record->testAttempt;
    const TestOmrAttemptModel blank;
    // A question past the end of the list counts as unanswered. The blank entry is a named local
    // so that the reference binds to it without copying.
    const TestOmrAttemptModel& entry = m_params.index < answers.size() ? answers[m_params.index] : blank;
    const TestOmrSolution* keyEntry = nullptr;
    // A key shorter than the paper leaves this null, and the question is then coloured as it would
    // be without a key.
    if (m_params.answerKey && m_params.answerKey->data && m_params.index < m_params.answerKey->data->size())
        keyEntry = &(*m_params.answerKey->data)[m_params.index];
    // The option count is stored as text. One that does not read as a whole number gives 0, and so
    // a row without bubbles.
    const std::int64_t count = number_text::readWhole(m_params.record->optionCount).value_or(0);
    for (std::int64_t i = 0; i < count; ++i) {
        // Letters are counted from 1, the loop from 0.
        const QString letter = Utility::indexToLetters(i + 1);
        const std::string key = letter.toStdString();
        const Fill fill = fillOf(entry, keyEntry, key);
        auto* bubble = new QToolButton(strip);
        bubble->setObjectName(u"omrBubble"_qs);
        bubble->setText(letter);
        bubble->setFixedSize(kBubble, kBubble);
        bubble->setCursor(Qt::PointingHandCursor);
        bubble->setProperty("fill", fill == Fill::green ? u"green"_qs
                                    : fill == Fill::red ? u"red"_qs
                                                        : u"white"_qs);
        // The lighter grey letter is left for a white bubble shown without a key.
        bubble->setStyleSheet(bubbleStyle(fill, fill != Fill::white || keyEntry));
        // The letter is captured by value, since the loop's string is gone by the time of a tap.
        connect(bubble, &QToolButton::clicked, this, [this, key] { tap(key); });
        row->addWidget(bubble);
        m_bubbles.push_back(bubble);
    }
    row->addStretch(1);
    setWidget(strip);
}

// A tap that comes after the bloc has gone is ignored. Where taps do not answer, the event carries
// no letter, only which question to show.
void OMRTestOptionsBuilder::tap(const std::string& letter) {
    const auto omr = m_params.omr.lock();
    if (!omr) return;
    if (m_params.answers)
        omr->add(AttemptQuestion{m_params.index, m_params.record, letter});
    else
        omr->add(LoadQuestion{m_params.index, m_params.record});
}

}  // namespace app
