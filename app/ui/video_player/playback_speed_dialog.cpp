/*
 * Shows the speeds as actions of a bottom sheet and turns its result into an optional speed: a tap
 * pops the navigator with its number, which show() awaits, and an invalid or null result becomes
 * an empty optional.
 */
#include "app/ui/video_player/playback_speed_dialog.h"

#include <QLocale>
#include <QPointer>

#include "app/ui/video_player/action_sheet.h"
#include "platform/ui/navigator.h"
#include "platform/ui/overlays.h"

namespace app {

QString PlaybackSpeedDialog::label(double speed) {
    QString text = QString::number(speed, 'g', QLocale::FloatingPointShortest);
    // The shortest form of 2.0 is "2", so ".0" is added; text with a point or an exponent stays as
    // it is.
    if (!text.contains(u'.') && !text.contains(u'e')) text += u".0"_qs;
    return text;
}

QCoro::Task<std::optional<double>> PlaybackSpeedDialog::show(platform::Navigator& navigator,
                                                             std::vector<double> speeds, double selected) {
    QPointer<platform::Navigator> nav(&navigator);
    std::vector<ActionSheet::Action> actions;
    for (const double speed : speeds) {
        ActionSheet::Action action;
        action.label = label(speed);
        action.checked = speed == selected;
        action.onTap = [nav, speed] {
            if (nav) nav->pop(speed);
        };
        actions.push_back(std::move(action));
    }
    auto* sheet = new ActionSheet(std::nullopt, std::move(actions), false, ActionSheet::CheckMark::leading);
    const QVariant chosen = co_await platform::showBottomSheet(navigator, sheet, true, u"playbackSpeed"_qs);
    if (!chosen.isValid() || chosen.isNull()) co_return std::nullopt;
    co_return chosen.toDouble();
}

}  // namespace app
