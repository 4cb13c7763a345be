/*
 * Lays out a picture above a panel with the heading, the history card and the start button, and
 * pushes a new screen for each of the two clicks. No state is kept here, so a tap builds its
 * target afresh. The navigator is looked up at the click, not in the constructor, where this
 * widget may not yet be placed under one.
 */
#include "app/screens/pedometer/pedometer_screen.h"

#include "app/screens/routes/pedometer_routes.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/helpers/asset_helper.h"
#include "app/screens/pedometer/recording_walk_screen.h"
#include "app/screens/pedometer/start_walk_button.h"
#include "app/screens/pedometer/view_walks_card.h"
#include "app/screens/pedometer/your_walks_screen.h"
#include "app/ui/go_back_buton.h"
#include "platform/ui/navigator.h"

namespace app {

PedometerScreen::PedometerScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(u"PedometerScreen"_qs);
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->addWidget(new GoBackButon, 0, Qt::AlignLeft);
    auto* picture = new QLabel;
    picture->setAlignment(Qt::AlignCenter);
    picture->setPixmap(AssetHelper::pixmap(AssetHelper::fixedPath(u"start_walk.png"_qs), QSize(260, 260)));
    // The only stretch in the column: the picture takes the spare height and the panel keeps to
    // the bottom.
    column->addWidget(picture, 1);

    auto* panel = new QWidget;
    panel->setObjectName(u"stepTrackerPanel"_qs);
    // Selecting by object name keeps the background and radius off the widgets inside the panel.
    panel->setStyleSheet(u"#stepTrackerPanel { background: #F5F5F5; border-radius: 16px; }"_qs);
    auto* rows = new QVBoxLayout(panel);
    rows->setContentsMargins(16, 16, 16, 16);
    rows->setSpacing(16);
    auto* heading = new QLabel(u"Step Tracker"_qs);
    heading->setStyleSheet(u"font-size: 22px; font-weight: bold; color: #212121;"_qs);
    rows->addWidget(heading);
    auto* card = new ViewWalksCard;
    rows->addWidget(card);
    auto* start = new StartWalkButton;
    rows->addWidget(start);
    column->addWidget(panel);

    connect(card, &ViewWalksCard::clicked, this, [this] {
        // Without a navigator the tap does nothing, and no screen is created.
        if (auto* navigator = platform::Navigator::of(this))
            (void)navigator->push(new YourWalksScreen, u"YourWalksScreen"_qs);
    });
    connect(start, &QPushButton::clicked, this, [this] {
        if (auto* navigator = platform::Navigator::of(this))
            (void)navigator->push(new RecordingWalkScreen, u"RecordingWalkScreen"_qs);
    });
}

QWidget* makeScreen(const PedometerRoute&) { return new PedometerScreen; }

}  // namespace app
