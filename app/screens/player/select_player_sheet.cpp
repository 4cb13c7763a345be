/*
 * Lists the players a class can be opened with and opens the one tapped. Each row closes the sheet
 * first and then navigates from the screen passed in as context, so the player does not end up
 * above the sheet. Both paths take their models and the replace flag from the same route
 * parameters.
 */
#include "app/screens/player/select_player_sheet.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/screens/navigate.h"
#include "app/screens/player/quality_button.h"
#include "app/screens/routes/embedded_player_routes.h"
#include "app/screens/routes/video_player_routes.h"
#include "platform/ui/navigator.h"

namespace app {

SelectPlayerSheet::SelectPlayerSheet(Params params, QPointer<QWidget> context, QWidget* parent)
    : QWidget(parent), m_params(std::move(params)), m_context(std::move(context)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 16, 0, 16);
    column->setSpacing(0);
    auto* title = new QLabel(QStringLiteral("Select Player"), this);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 600; padding-bottom: 10px;"));
    column->addWidget(title);
    column->addWidget(new QualityButton([this] { openSite(); }, QStringLiteral("Player 1"), this));
    column->addWidget(new QualityButton([this] { openSite(); }, QStringLiteral("Player 2"), this));
    // Without this flag the sheet has two rows, and openRecorded() cannot be reached.
    if (m_params.showPlayer3)
        column->addWidget(new QualityButton([this] { openRecorded(); }, QStringLiteral("Player 3"), this));
}

// Serves both "Player 1" and "Player 2", which open the same route with the same live model.
void SelectPlayerSheet::openSite() {
    const QPointer<QWidget> context = m_context;
    const MoveOptions options{.pushReplacement = m_params.replaceRoute};
    if (auto* navigator = platform::Navigator::of(this)) navigator->pop();
    // The QPointer turns null if the calling screen is destroyed; the sheet then just closes and
    // no player opens.
    if (context) navigate(context, LiveYoutubePlayerRoute{.liveModel = m_params.liveModel}, options);
}

// Follows the same steps as openSite(), but carries the video model to the recorded player.
void SelectPlayerSheet::openRecorded() {
    const QPointer<QWidget> context = m_context;
    const MoveOptions options{.pushReplacement = m_params.replaceRoute};
    if (auto* navigator = platform::Navigator::of(this)) navigator->pop();
    if (context) navigate(context, RecordedVideoPlayerRoute{.videoModel = m_params.videoModel}, options);
}

}  // namespace app
