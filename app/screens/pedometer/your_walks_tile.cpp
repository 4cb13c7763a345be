/*
 * A card with two rows, steps and walking time, built once in the constructor; the time goes
 * through timeText() for its wording, while the step count is shown as received.
 */
#include "app/screens/pedometer/your_walks_tile.h"

#include <QGridLayout>
#include <QLabel>

#include "app/helpers/asset_helper.h"

namespace app {

YourWalksTile::YourWalksTile(const QString& walkingTime, const QString& noOfSteps, QWidget* parent)
    : QFrame(parent) {
    setObjectName(u"YourWalksTile"_qs);
    setStyleSheet(
        u"#YourWalksTile { background: white; border: 1px solid #E0E0E0; border-radius: 10px; }"_qs);
    auto* rows = new QGridLayout(this);
    rows->setContentsMargins(16, 12, 16, 12);
    auto* steps = new QLabel;
    steps->setPixmap(AssetHelper::pixmap(AssetHelper::fixedPath(u"ic_steps.png"_qs), QSize(24, 24)));
    auto* alarm = new QLabel;
    alarm->setPixmap(AssetHelper::pixmap(AssetHelper::time(), QSize(24, 24)));
    rows->addWidget(steps, 0, 0);
    rows->addWidget(new QLabel(u"Number of Steps :  "_qs), 0, 1);
    auto* stepsValue = new QLabel(noOfSteps);
    stepsValue->setObjectName(u"walkSteps"_qs);
    rows->addWidget(stepsValue, 0, 2);
    rows->addWidget(alarm, 1, 0);
    rows->addWidget(new QLabel(u"Time taken :  "_qs), 1, 1);
    auto* timeValue = new QLabel(timeText(walkingTime));
    timeValue->setObjectName(u"walkTime"_qs);
    rows->addWidget(timeValue, 1, 2);
    rows->setColumnStretch(2, 1);
}

// Picks the wording by length: "45" stays in seconds, "120" is a whole number of minutes, "125"
// needs both parts.
QString YourWalksTile::timeText(const QString& walkingTime) {
    bool whole = false;
    const qlonglong seconds = walkingTime.toLongLong(&whole);
    // Text that does not parse as a whole number takes this branch too, so it must stay ahead of
    // the divisions.
    if (!whole || seconds < 60) return walkingTime + u" seconds"_qs;
    // One decimal is kept: 120 / 60.0 prints as "2.0 min".
    if (seconds % 60 == 0) return QString::number(static_cast<double>(seconds) / 60.0, 'f', 1) + u" min"_qs;
    return QString::number(seconds / 60) + u" min "_qs + QString::number(seconds % 60) + u" secs"_qs;
}

}  // namespace app
