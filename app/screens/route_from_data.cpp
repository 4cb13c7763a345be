#include "app/screens/route_from_data.h"

#include "app/blocs/player/player_route.h"
#include "app/screens/navigate.h"
#include "app/screens/placeholder_screen.h"
#include "app/screens/routes/embedded_player_routes.h"
#include "app/screens/routes/live_class_player_routes.h"
#include "app/screens/routes/shorts_routes.h"
#include "app/screens/routes/video_player_routes.h"
#include "app/screens/screen_registry.h"

#include <QHash>

namespace app {
namespace {

using Reader = AnyRoute (*)(const QVariantMap& fields);

// A record the fields carry under `key` (the player routing rules hand records over in fields); a
// default one when it is absent.
template <class T>
T recordField(const QVariantMap& fields, QStringView key) {
    return fields.value(key.toString()).template value<T>();
}

// The same, nothing when the key is absent.
template <class T>
std::optional<T> optionalRecordField(const QVariantMap& fields, QStringView key) {
    if (!fields.contains(key.toString())) return std::nullopt;
    return recordField<T>(fields, key);
}

const QHash<QString, Reader>& readers() {
    // By feature; within a feature, by name.
    static const QHash<QString, Reader> table{
        // Home, its menus and the profile.
        // The catalogue, courses and study material.
        // Tests, quizzes and results.
        // Players, live classes, chats and the community.
        {u"LiveRewindVideoPlayerScreen"_qs,
         [](const QVariantMap& f) {
             return anyRoute(
                 LiveRewindVideoPlayerRoute{.liveModel = recordField<LiveVideoPlayerModel>(f, u"liveModel")});
         }},
        {u"LiveVideoPlayerScreen"_qs,
         [](const QVariantMap& f) {
             return anyRoute(
                 LiveVideoPlayerRoute{.liveModel = recordField<LiveVideoPlayerModel>(f, u"liveModel")});
         }},
        {u"NewLivePlayer"_qs,
         [](const QVariantMap& f) {
             return anyRoute(
                 NewLivePlayerRoute{.liveModel = recordField<LiveVideoPlayerModel>(f, u"liveModel")});
         }},
        {u"PlayerOneYoutube"_qs,
         [](const QVariantMap& f) {
             return anyRoute(PlayerOneYoutubeRoute{.url = f.value(u"url"_qs, f.value(u"link"_qs)).toString(),
                                                   .title = f.value(u"title"_qs).toString()});
         }},
        {u"RecordedVideoPlayer"_qs,
         [](const QVariantMap& f) {
             return anyRoute(RecordedVideoPlayerRoute{
                 .videoModel = recordField<VideoPlayerModel>(f, u"videoModel"),
                 .folderWiseCourse = f.value(u"folderWiseCourse"_qs).toBool(),
                 .isPortrait = f.value(u"isPortrait"_qs).toBool(),
                 .content = optionalRecordField<CourseRecordData>(f, u"content"),
                 .qualities = recordField<std::vector<RecordedVideoQualityModel>>(f, u"qualities"),
                 .course = optionalRecordField<AllCourseData>(f, u"course"),
                 .isAudio = f.value(u"isAudio"_qs).toBool()});
         }},
        {u"TSPLayer"_qs,
         [](const QVariantMap& f) {
             std::optional<QString> videoUrl;
             if (f.contains(u"videoUrl"_qs)) videoUrl = f.value(u"videoUrl"_qs).toString();
             return anyRoute(
                 TSPLayerRoute{.videoModel = optionalRecordField<VideoPlayerModel>(f, u"videoModel"),
                               .videoUrl = std::move(videoUrl),
                               .isDownloaded = f.value(u"isDownloaded"_qs).toBool(),
                               .content = optionalRecordField<CourseRecordData>(f, u"content"),
                               .folderWiseCourse = f.value(u"folderWiseCourse"_qs).toBool(),
                               .course = optionalRecordField<AllCourseData>(f, u"course")});
         }},
        {u"VexelLivePlayer"_qs,
         [](const QVariantMap& f) {
             return anyRoute(
                 VexelLivePlayerRoute{.liveModel = recordField<LiveVideoPlayerModel>(f, u"liveModel")});
         }},
        {u"VexelRecordedPlayer"_qs,
         [](const QVariantMap& f) {
             return anyRoute(
                 VexelRecordedPlayerRoute{.content = recordField<CourseRecordData>(f, u"content"),
                                          .course = optionalRecordField<AllCourseData>(f, u"course"),
                                          .folderWiseCourse = f.value(u"folderWiseCourse"_qs).toBool()});
         }},
        {u"VideoShorts"_qs,
         [](const QVariantMap& f) {
             return anyRoute(VideoShortsRoute{.initialPage = f.value(u"initialPage"_qs, 0).toInt()});
         }},
        {u"WebViewPlayer"_qs,
         [](const QVariantMap& f) {
             return anyRoute(
                 WebViewPlayerRoute{.videoModel = recordField<VideoPlayerModel>(f, u"videoModel"),
                                    .folderWiseCourse = f.value(u"folderWiseCourse"_qs).toBool(),
                                    .content = optionalRecordField<CourseRecordData>(f, u"content"),
                                    .course = optionalRecordField<AllCourseData>(f, u"course")});
         }},
        // The store and payments.
    };
    return table;
}

// A screen not yet given a route of its own, still made by its registered name.
class RegisteredScreen final : public AnyRoute::Model {
public:
    explicit RegisteredScreen(ScreenTarget target) : m_target(std::move(target)) {}
    QString name() const override { return m_target.name; }
    void open(QWidget* context, const MoveOptions& options) const override {
        // An opener opens what it opens itself, however it was asked.
        if (ScreenRegistry::opener(m_target.name) || (!options.clearRoute && !options.pushReplacement)) {
            ScreenRegistry::open(context, m_target.name, m_target.args);
            return;
        }
        const ScreenTarget target = m_target;
        moveTo(
            context, [target] { return ScreenRegistry::create(target); }, target.name, options);
    }
    QWidget* make() const override { return ScreenRegistry::create(m_target); }
    const std::type_info& type() const override { return typeid(ScreenTarget); }
    const void* value() const override { return &m_target; }

private:
    ScreenTarget m_target;
};

// A name no screen answers to: the page that says so, with the fields it came with.
class Unavailable final : public AnyRoute::Model {
public:
    explicit Unavailable(ScreenTarget target) : m_target(std::move(target)) {}
    QString name() const override { return m_target.name; }
    void open(QWidget* context, const MoveOptions& options) const override {
        const ScreenTarget target = m_target;
        moveTo(
            context, [target] { return new PlaceholderScreen(target.name, target.args); }, target.name,
            options);
    }
    QWidget* make() const override { return new PlaceholderScreen(m_target.name, m_target.args); }
    const std::type_info& type() const override { return typeid(ScreenTarget); }
    const void* value() const override { return &m_target; }

private:
    ScreenTarget m_target;
};

}  // namespace

std::optional<AnyRoute> routeFromData(const QString& name, const QVariantMap& fields) {
    if (Reader read = readers().value(name)) return read(fields);
    if (ScreenRegistry::has(name) || ScreenRegistry::opener(name))
        return AnyRoute(std::make_shared<const RegisteredScreen>(ScreenTarget{name, fields}));
    return std::nullopt;
}

AnyRoute routeOf(const ScreenTarget& target) {
    if (auto route = routeFromData(target.name, target.args)) return *std::move(route);
    return AnyRoute(std::make_shared<const Unavailable>(target));
}

}  // namespace app
