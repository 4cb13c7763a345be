/*
 * Shows a question's bookmark as a star button that gives way to a loading indicator while a
 * request runs. When bookmarks are switched off, the constructor hides the widget and returns
 * before creating the cubit, the button or the indicator, so those members stay null. Otherwise a
 * tap goes to the cubit's toggle, and the resulting states come back through the subscription to
 * draw, which sets the look from the given state alone.
 */
#include "app/screens/test_screen/save_question_status_widget.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "app/flavors/flavor_config.h"
#include "app/ui/loading.h"
#include "platform/bloc/bloc_provider.h"

namespace app {

bool SaveQuestionStatusWidget::isEnabled() {
    const ConfigurationHandle& config = FlavorConfig::instance().remoteAppConfig;
    // Only the exact text "1" enables bookmarks; a missing configuration or an unset value counts
    // as off.
    return config && config->test.ENABLE_TEST_BOOKMARK == std::optional<std::string>("1");
}

SaveQuestionStatusWidget::SaveQuestionStatusWidget(QuestionDetails question, std::string testId,
                                                   std::string testSeriesId,
                                                   SaveQuestionStatusCubit::OnRemove onRemove,
                                                   QWidget* parent)
    : QWidget(parent) {
    setObjectName(u"SaveQuestionStatusWidget"_qs);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    if (!isEnabled()) {
        hide();
        return;
    }
    m_cubit = SaveQuestionStatusCubit::create(this, std::move(question), std::move(testId),
                                              std::move(testSeriesId), std::move(onRemove));
    m_button = new QToolButton(this);
    m_button->setObjectName(u"bookmarkButton"_qs);
    m_button->setAutoRaise(true);
    connect(m_button, &QToolButton::clicked, this, [this] { tap(); });
    m_loading = new Loading(this);
    row->addWidget(m_button);
    row->addWidget(m_loading);
    m_subscription = m_cubit->listen([this](const SaveQuestionStatus& status) { draw(status); });
    // Draws the state the cubit already holds, so the star and the loading indicator are not both
    // visible before the first change arrives.
    draw(m_cubit->state());
}

void SaveQuestionStatusWidget::tap() {
    // The cubit is null when bookmarks are off, which makes a tap do nothing.
    if (m_cubit) m_cubit->toggle();
}

void SaveQuestionStatusWidget::draw(const SaveQuestionStatus& status) {
    m_loading->setVisible(status.busy);
    m_button->setVisible(!status.busy);
    m_button->setText(status.saved ? u"\u2605"_qs : u"\u2606"_qs);
    m_button->setToolTip(status.saved ? u"Saved"_qs : u"Save"_qs);
    m_button->setStyleSheet(status.saved ? u"color: %1; font-size: 20px;"_qs.arg(
                                               QColor::fromRgba(FlavorConfig::instance().primaryColor).name())
                                         : u"color: #424242; font-size: 20px;"_qs);
}

}  // namespace app
