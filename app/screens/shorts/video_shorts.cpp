/*
 * Builds the shorts screen from the bloc's state: a failure view, an empty notice, or a pager
 * inside a 9:16 area. The constructor subscribes, draws the state already held and then asks for a
 * load; later states arrive in draw(), which replaces the whole content. The page position lives
 * in the page controller and so outlasts these replacements.
 */
#include "app/screens/shorts/video_shorts.h"

#include <QVBoxLayout>

#include "app/screens/shorts/fitted_aspect_box.h"
#include "app/screens/shorts/shorts_page_controller.h"
#include "app/screens/routes/shorts_routes.h"
#include "app/screens/shorts/shorts_pager.h"
#include "app/storage/default_config.h"
#include "app/storage/local_repo.h"
#include "app/ui/loading.h"
#include "app/ui/no_data.h"
#include "app/ui/load_failure_view.h"
#include "platform/bloc/bloc_provider.h"

namespace app {

VideoShorts::VideoShorts(ShortsPageController* pageController, QWidget* parent)
    : QWidget(parent), m_pageController(pageController) {
    setObjectName(u"VideoShorts"_qs);
    // A controller without a parent, as from makeScreen(), is adopted and dies with the screen;
    // one with a parent stays with its owner.
    if (!m_pageController->parent()) m_pageController->setParent(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_bloc = platform::BlocProvider::lookup<VideoShortsBloc>(this);
    m_subscription = m_bloc->listen([this](const VideoShortsState& state) { draw(state); });
    draw(m_bloc->state());
    m_bloc->add(LoadShorts{});
}

VideoShorts::~VideoShorts() = default;

QWidget* makeScreen(const VideoShortsRoute& route) {
    return new VideoShorts(new ShortsPageController(route.initialPage));
}

void VideoShorts::draw(const VideoShortsState& state) {
    // Later: a Retry of the failure view is what may have brought this state.
    if (m_content) {
        // deleteLater() leaves the old widget alive until the event loop runs, so it is hidden at
        // once.
        m_content->hide();
        m_content->deleteLater();
        m_content = nullptr;
    }
    if (const auto* error = std::get_if<VideoShortsError>(&state)) {
        m_content = LoadFailureView::forMessage(
            error->message, [this] { m_bloc->add(LoadShorts{}); }, this);
    } else if (std::holds_alternative<VideoShortsNoData>(state)) {
        m_content = new NoData(u"No Shorts"_qs, NoDataScreenType::defaultType, this);
    } else if (const auto* loaded = std::get_if<VideoShortsLoaded>(&state)) {
        auto* area = new FittedAspectBox(9.0 / 16.0, this);
        area->setObjectName(u"shortsArea"_qs);
        area->setFill(true);
        // Without a configuration, even a loaded list shows the loading indicator.
        if (!LocalRepo::getConfiguration()) {
            area->setContent(new Loading);
        } else {
            QStringList links;
            // A missing video address becomes an empty string, so page numbers keep matching the
            // list.
            for (const VideoShortData& item : loaded->shorts)
                links << QString::fromStdString(item.videoUrl.value_or(""));
            // Every video request carries the player's Referer, the default one when the
            // configuration names none.
            area->setContent(new ShortsPager(links, DefaultConfig::playerReferer(), m_pageController));
        }
        m_content = area;
    }
    // A state matching none of the branches leaves the screen empty.
    if (m_content) layout()->addWidget(m_content);
}

}  // namespace app
