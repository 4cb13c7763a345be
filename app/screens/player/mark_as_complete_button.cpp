/*
 * Shows one chip that flips a video's completion mark, for paid courses only. The cubit holds the
 * state: a tap starts its toggle, each state it sends runs draw(), and draw() builds a new chip
 * from that state.
 */
#include "app/screens/player/mark_as_complete_button.h"

#include <QHBoxLayout>
#include <QPushButton>

#include "app/blocs/player/player_network.h"
#include "app/blocs/player/content_fields.h"
#include "app/blocs/player/mark_as_complete_cubit.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/player/player_theme_config.h"
#include "platform/bloc/bloc_provider.h"
#include "platform/bloc/fire_and_forget.h"

namespace app {

MarkAsCompleteButton::MarkAsCompleteButton(const CourseRecordData& content, const AllCourseData& course,
                                           QWidget* parent)
    : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    // Leaving here keeps m_cubit null, which label() and tap() check; draw() does not check it and
    // is only reached past this point.
    if (!AllCourseData::isOn(course.isPaid)) {
        hide();
        return;
    }
    m_cubit = std::make_shared<MarkAsCompleteCubit>(
        PlayerNetwork::of(this), AllCourseData::textOf(course.id).value_or(""),
        ContentFields::optText(content.id).value_or(""), AllCourseData::isOn(course.folderWiseCourse));
    // Listening starts before load(), so a state sent during the load is drawn too.
    m_subscription = m_cubit->listen([this](const MarkAsCompleteState&) { draw(); });
    m_cubit->load();
    draw();
}

MarkAsCompleteButton::~MarkAsCompleteButton() = default;

QString MarkAsCompleteButton::label() const {
    if (!m_cubit) return {};
    return QString::fromStdString(playerActionLabel(
        m_cubit->state().complete ? PlayerActionType::markAsInComplete : PlayerActionType::markAsComplete));
}

void MarkAsCompleteButton::tap() {
    if (m_cubit) platform::fireAndForget(MarkAsCompleteCubit::toggle(m_cubit), u"mark as complete"_qs);
}

void MarkAsCompleteButton::draw() {
    const MarkAsCompleteState& state = m_cubit->state();
    // The state counts failures, so each rise is reported once: a count of 1 against 0 shows the
    // message, and the next draw with 1 stays silent.
    if (state.failures > m_failuresShown) {
        m_failuresShown = state.failures;
        UIHelper::showMessage(this, u"Encountered unexpected error"_qs);
    }
    delete m_chip;
    const PlayerActionType type =
        state.complete ? PlayerActionType::markAsInComplete : PlayerActionType::markAsComplete;
    m_chip = PlayerThemeConfig().buildActionWidget(
        type, [this] { tap(); }, label(), this);
    layout()->addWidget(m_chip);
}

}  // namespace app
