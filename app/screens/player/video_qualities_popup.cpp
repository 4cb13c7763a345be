/*
 * Shows one row per quality and acts on the tapped one. The outcome is either a link, which
 * becomes the result of the closing sheet, or a player route, which is opened after the sheet has
 * gone.
 */
#include "app/screens/player/video_qualities_popup.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/blocs/player/video_qualities_choice.h"
#include "app/screens/player/player_route_opener.h"
#include "app/screens/player/quality_button.h"
#include "platform/ui/navigator.h"

namespace app {

VideoQualitiesPopup::VideoQualitiesPopup(VideoQualitiesChoice choice, QPointer<QWidget> context,
                                         QWidget* parent)
    : QWidget(parent), m_choice(std::move(choice)), m_context(std::move(context)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 16, 0, 16);
    column->setSpacing(0);
    auto* heading = new QLabel(QStringLiteral("Select Quality"), this);
    heading->setObjectName(QStringLiteral("sheetHeading"));
    heading->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 600; padding: 0 16px 10px 16px;"));
    column->addWidget(heading);
    for (const QualityRow& row : qualityRows(m_choice)) {
        // Copied out of the row because the button outlives the loop; pick() hands this entry, not
        // the row's position, back to chooseQuality().
        const std::size_t entry = row.entry;
        column->addWidget(new QualityButton([this, entry] { pick(entry); }, row.label, this));
    }
}

void VideoQualitiesPopup::pick(std::size_t entry) {
    const QualityOutcome outcome = chooseQuality(m_choice, entry);
    auto* navigator = platform::Navigator::of(this);
    if (const auto* link = std::get_if<QString>(&outcome)) {
        if (navigator) navigator->pop(*link);
        return;
    }
    // The route and the context are copied to locals before the pop, so opening the player reads
    // no member of the closed sheet.
    const PlayerRoute route = std::get<PlayerRoute>(outcome);
    const QPointer<QWidget> context = m_context;
    if (navigator) navigator->pop();
    if (context) PlayerRouteOpener::open(context, route);
}

}  // namespace app
