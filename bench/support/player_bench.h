#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUrl>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <utility>
#include <memory>
#include <optional>

#include "app/api/network_helper.h"
#include "app/base/app_host.h"
#include "app/config/configuration_model.h"
#include "app/core/root_providers.h"
#include "app/flavors/app_settings.h"
#include "app/flavors/flavor_config.h"
#include "app/storage/local_repo.h"
#include "bench/support/paint_watch.h"
#include "desktop/tessel/engine/core/ts_options.h"
#include "desktop/tessel/engine/item/me_player_item.h"
#include "desktop/tessel/views/screen_video_output.h"
#include "platform/bloc/bloc_provider.h"
#include "tests/app/embedded_player/walk/program_player.h"
#include "tools/sandbox/sandbox_server.h"

namespace bench_support {

// Before the QApplication: caches in `home`, SDL's disk audio writing into it, quiet app logs.
inline void usePlayerBenchEnvironment(const QTemporaryDir& home) {
    qputenv("XDG_CACHE_HOME", home.path().toUtf8());
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", home.filePath(QStringLiteral("audio.raw")).toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_LOGGING_RULES")) qputenv("QT_LOGGING_RULES", "velmora.*=false");
}

// The program as its players need it: this build's flavor pointed at a loopback sandbox serving
// `dataDir` (the watch-time report answered), the sandbox as the player referer, a preferences
// store in `home`, the program's plug-ins (the player bridge behind its lazy view factory) and
// the root's state machines. Routes the benchmark adds go in before `start`.
class PlayerBenchWorld {
public:
    PlayerBenchWorld(const QTemporaryDir& home, const QString& dataDir) {
        app::FlavorConfig::create(app::FlavorConfig::defaultInit(), app::AppSettings::current());
        app::LocalRepo::openStore(home.filePath(QStringLiteral("prefs.sqlite")));
        sandbox.loadFixtures(dataDir.toStdString());
        sandbox.addRoute("POST", "post/update_video_views_watch_time",
                         sandbox::SandboxResponse::json({{"status", 200}, {"message", "saved"}}));
    }
    ~PlayerBenchWorld() {
        app::AppHost::attach(nullptr);
        sandbox.stop();
        app::LocalRepo::closeStore();
    }

    void start() {
        sandbox.start();
        base = QString::fromStdString(sandbox.baseUrl());
        app::FlavorConfig& flavor = app::FlavorConfig::instance();
        flavor.baseUrl = flavor.baseUrlAlias = base;
        nlohmann::ordered_json configuration = app::ConfigurationModel{}.toJson();
        configuration["basic"]["PLAYER_REFERAL_CODE"] = base.toStdString();
        flavor.remoteAppConfig =
            std::make_shared<const app::ConfigurationModel>(app::ConfigurationModel::fromJson(configuration));
        app::AppHost::attach(&plugins.context);
        providers.makeRoot();
        app::RootProviders::registerAll(providers, std::make_shared<app::NetworkHelper>());
    }
    QString link(const std::string& path) const { return base + QString::fromStdString(path); }

    sandbox::SandboxServer sandbox;
    QString base;  // the sandbox's address, once started

private:
    app::embedded_test::ProgramPlugins plugins;
    platform::BlocProvider providers;
};

// Notes each paint of a video picture anywhere in the program (the engine's video output, drawn
// with GL or painted): a benchmark looks at the picture only when it may have changed, so that
// its looking takes no time from the player in between.
class PicturePaintWatch : public QObject {
public:
    PicturePaintWatch() { QCoreApplication::instance()->installEventFilter(this); }
    ~PicturePaintWatch() override { QCoreApplication::instance()->removeEventFilter(this); }
    PicturePaintWatch(const PicturePaintWatch&) = delete;
    PicturePaintWatch& operator=(const PicturePaintWatch&) = delete;

    // A picture was painted since the last call.
    bool takePainted() { return std::exchange(m_painted, false); }
    // When the last picture was painted (its paint began), or when the watch began.
    std::chrono::steady_clock::time_point lastPaint() const { return m_lastPaint; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint &&
            watched->objectName() == QLatin1String(tessel::ScreenVideoOutput::kViewName)) {
            m_painted = true;
            m_lastPaint = std::chrono::steady_clock::now();
        }
        return false;
    }

private:
    bool m_painted = true;  // what was painted before the watch began is looked at once
    std::chrono::steady_clock::time_point m_lastPaint = std::chrono::steady_clock::now();
};

// The engine's own media item opening `link` with the options a player view gives a stream (the
// referer, network protocols only) until its first decoded video frame, from `startSeconds` into
// it; the seconds it took, none when it failed.
inline std::optional<double> engineOpenOnce(const QString& link, const QString& referer,
                                            double startSeconds = 0) {
    auto options = std::make_shared<tessel::TSOptions>();
    options->setReferer(referer);
    options->startPlayTime = startSeconds;
    options->formatContextOptions.with([](QVariantMap& formatOptions) {
        formatOptions.insert(QStringLiteral("protocol_whitelist"),
                             QStringLiteral("http,https,tls,tcp,crypto,data,httpproxy"));
    });
    auto item = std::make_unique<tessel::MEPlayerItem>(QUrl(link), options);
    const auto hasFrame = [&] {
        auto video = item->videoTrack();
        return video && video->frameCount() > 0;
    };
    QElapsedTimer clock;
    clock.start();
    item->prepareToPlay();
    const bool opened =
        spinUntil([&] { return hasFrame() || item->state() == tessel::MESourceState::failed; },
                  std::chrono::seconds(20));
    if (!opened || !hasFrame()) return std::nullopt;
    return static_cast<double>(clock.nsecsElapsed()) * 1e-9;
}

// engineOpenOnce in every iteration of `state`; returns the mean in ms, 0 when it failed (the
// benchmark then skips with an error).
inline double engineOpenToFirstFrame(benchmark::State& state, const QString& link, const QString& referer,
                                     double startSeconds = 0) {
    double total = 0;
    for (auto _ : state) {
        const std::optional<double> elapsed = engineOpenOnce(link, referer, startSeconds);
        if (!elapsed) {
            state.SkipWithError("the engine's item did not open the stream");
            return 0;
        }
        total += *elapsed;
        state.SetIterationTime(*elapsed);
    }
    return total / static_cast<double>(state.iterations()) * 1000;
}

}  // namespace bench_support
