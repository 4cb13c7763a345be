/*
 * Puts a player view on screen with a log as its delegate, builds resources for it and waits on
 * the layer it creates. makeView() has to come before prepare() or waitForLayerState(), which use
 * the view without checking it. SetUp saves the global auto-play and hide delay after the base
 * class has set its own options, and TearDown puts them back.
 */
#include "tests/desktop/tessel/views/player_view_fixture.h"

#include "desktop/tessel/controls/tessel_resource.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/views/tessel_layer.h"
#include "tests/support/test_helpers.h"

#include <QAction>
#include <QMenu>

using namespace tessel;

namespace views_testing {

std::vector<SubtitlePartPtr> PartsInfo::search(double time) const {
    std::vector<SubtitlePartPtr> found;
    // Both ends count: at time 2, a part from 1 to 2 and one from 2 to 3 are both found.
    for (const SubtitlePartPtr& part : parts)
        if (part->start <= time && time <= part->end) found.push_back(part);
    return found;
}

void PlayerViewTest::SetUp() {
    PlayerTest::SetUp();
    m_wasAutoPlay = TSOptions::global().isAutoPlay;
    m_hideDelay = PlayerViewOptions::animateDelayTimeInterval;
    TSOptions::global().isAutoPlay = false;
    TSOptions::global().isAccurateSeek = true;
}

void PlayerViewTest::TearDown() {
    // The view goes first, while its delegate still exists: viewLog is declared after view and
    // would otherwise be destroyed before it.
    view.reset();
    TSOptions::global().isAutoPlay = m_wasAutoPlay;
    PlayerViewOptions::animateDelayTimeInterval = m_hideDelay;
    PlayerViewOptions::enableVolumeGestures = true;
    PlayerTest::TearDown();
}

// A second call replaces the view, so references from the first become invalid.
MacVideoPlayerView& PlayerViewTest::makeView(QSize size) {
    view = std::make_unique<MacVideoPlayerView>();
    view->setDelegate(&viewLog);
    view->resize(size);
    view->show();
    return *view;
}

std::shared_ptr<TesselResource> PlayerViewTest::resourceOf(const QString& name,
                                                           const std::vector<QUrl>& urls) {
    std::vector<TesselResourceDefinition> definitions;
    // Two addresses are labelled q0 and q1, each with its own options object, so changing one
    // leaves the other alone.
    for (size_t i = 0; i < urls.size(); ++i)
        definitions.emplace_back(urls[i], QStringLiteral("q%1").arg(i), std::make_shared<TSOptions>());
    return std::make_shared<TesselResource>(name, std::move(definitions), std::nullopt, nullptr,
                                            std::nullopt);
}

bool PlayerViewTest::waitForLayerState(TesselState state) {
    // The layer may not exist yet, so null just means waiting on.
    return testing_support::waitUntil(
        [&] { return view->playerLayer() && view->playerLayer()->state() == state; });
}

bool PlayerViewTest::prepare() {
    if (!view->playerLayer()) return false;
    view->playerLayer()->prepareToPlay();
    return waitForLayerState(TesselState::readyToPlay);
}

QStringList PlayerViewTest::entryTitles(const QMenu* menu) {
    QStringList titles;
    if (menu)
        for (const QAction* entry : menu->actions()) titles.append(entry->text());
    return titles;
}

// A null menu gives an empty list, the same as a menu with nothing checked.
QStringList PlayerViewTest::markedTitles(const QMenu* menu) {
    QStringList titles;
    if (menu)
        for (const QAction* entry : menu->actions())
            if (entry->isChecked()) titles.append(entry->text());
    return titles;
}

}  // namespace views_testing
