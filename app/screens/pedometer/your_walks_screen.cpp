/*
 * Lists the recorded walks by turning each bloc state into one widget: tiles, a failure view, a
 * no-data note or a spinner. The constructor subscribes, draws the present state, then asks for a
 * load; later states arrive through the same apply(). showContent() keeps a single current widget
 * in the list area.
 */
#include "app/screens/pedometer/your_walks_screen.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/screens/pedometer/your_walks_tile.h"
#include "app/ui/custom_scaffold.h"
#include "app/ui/load_failure_view.h"
#include "app/ui/loading.h"
#include "app/ui/no_data.h"
#include "app/ui/offline.h"
#include "platform/bloc/bloc_provider.h"

namespace app {

YourWalksScreen::YourWalksScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(u"YourWalksScreen"_qs);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 8, 16, 0);
    auto* heading = new QLabel(u"Your Walks"_qs);
    heading->setStyleSheet(u"font-size: 22px; font-weight: bold; color: #212121;"_qs);
    column->addWidget(heading, 1);
    auto* list = new QWidget;
    m_list = new QVBoxLayout(list);
    m_list->setContentsMargins(0, 0, 0, 0);
    // The 1 to 18 stretch leaves the heading a thin strip and gives the list nearly all the
    // height.
    column->addWidget(list, 18);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(new CustomScaffold({.body = body}, this));

    m_bloc = platform::BlocProvider::lookup<PedometerBloc>(this);
    if (!m_bloc) {
        // Without a bloc nothing is subscribed, so this view stays.
        showContent(new Offline);
        return;
    }
    // Listening starts before the load is requested, so the states it brings are not missed.
    m_subscription = m_bloc->listen([this](const PedometerState& state) { apply(state); });
    apply(m_bloc->state());
    m_bloc->add(LoadPedometerData{});
}

void YourWalksScreen::apply(const PedometerState& state) {
    if (const auto* loaded = std::get_if<PedometerDataLoaded>(&state)) {
        auto* tiles = new QWidget;
        auto* rows = new QVBoxLayout(tiles);
        rows->setContentsMargins(0, 8, 0, 8);
        for (const UserWalkData& walk : loaded->walks)
            rows->addWidget(new YourWalksTile(QString::fromStdString(walk.walkingTime),
                                              QString::fromStdString(walk.noOfSteps)));
        // Takes up the spare height, so that a few tiles stay together at the top.
        rows->addStretch(1);
        auto* scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setWidget(tiles);
        showContent(scroll);
    } else if (const auto* error = std::get_if<PedometerDataError>(&state)) {
        auto* failure =
            LoadFailureView::forMessage(error->message, [this] { m_bloc->add(LoadPedometerData{}); });
        failure->setObjectName(u"walkError"_qs);
        showContent(failure);
    } else if (std::holds_alternative<PedometerNoData>(state)) {
        showContent(new NoData(u"No walk data "_qs));
    } else {
        showContent(new Loading);  // loading, or before the first load
    }
}

void YourWalksScreen::showContent(QWidget* content) {
    // Retry can lead here from inside the failure view's own callback, so the old widget is
    // deleted later, not at once.
    if (m_content) m_content->deleteLater();
    m_content = content;
    m_list->addWidget(content);
}

}  // namespace app
