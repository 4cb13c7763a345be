#include "app/screens/player/select_player_sheet.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/blocs/player/player_route.h"
#include "app/screens/player/player_route_opener.h"
#include "app/screens/player/quality_button.h"
#include "platform/ui/navigator.h"

namespace app {

SelectPlayerSheet::Params SelectPlayerSheet::fromArgs(const QVariantMap& args) {
    return {args.value(u"liveModel"_qs).value<LiveVideoPlayerModel>(),
            args.value(u"videoModel"_qs).value<VideoPlayerModel>(), args.value(u"showPlayer3"_qs).toBool(),
            args.value(u"replaceRoute"_qs).toBool()};
}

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
    if (m_params.showPlayer3)
        column->addWidget(new QualityButton([this] { openRecorded(); }, QStringLiteral("Player 3"), this));
}

void SelectPlayerSheet::openSite() {
    const QPointer<QWidget> context = m_context;
    const PlayerRoute route{
        {u"LiveYoutubePlayer"_qs, {{u"liveModel"_qs, QVariant::fromValue(m_params.liveModel)}}},
        m_params.replaceRoute ? PlayerRoute::How::replace : PlayerRoute::How::push};
    if (auto* navigator = platform::Navigator::of(this)) navigator->pop();
    if (context) PlayerRouteOpener::open(context, route);
}

void SelectPlayerSheet::openRecorded() {
    const QPointer<QWidget> context = m_context;
    const PlayerRoute route{{u"RecordedVideoPlayer"_qs,
                             {{u"videoModel"_qs, QVariant::fromValue(m_params.videoModel)},
                              {u"folderWiseCourse"_qs, false},
                              {u"isPortrait"_qs, false},
                              {u"isAudio"_qs, false}}},
                            m_params.replaceRoute ? PlayerRoute::How::replace : PlayerRoute::How::push};
    if (auto* navigator = platform::Navigator::of(this)) navigator->pop();
    if (context) PlayerRouteOpener::open(context, route);
}

}  // namespace app
