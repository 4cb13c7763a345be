/*
 * Registers the generated plug-ins with a small in-memory registry and checks that the bridge's
 * shared library stays unmapped until a player view is created. Both tests build a `Registry`,
 * register into it, create a `PlatformView` through the factories it collected, and then talk to
 * that view over a method channel on the same messenger. Replies come back through callbacks, so a
 * call stores its answer in an optional and waits until it is filled. The view is released before
 * the GL driver is pinned at the end of a test.
 */
#include "desktop/runner/generated_plugin_registrant.h"
#include "platform/embedder/binary_messenger.h"
#include "platform/embedder/method_channel.h"
#include "platform/embedder/platform_view_registry.h"
#include "platform/embedder/plugin_registrar.h"
#include "tests/desktop/tessel/engine/media_fixture.h"
#include "tests/support/test_helpers.h"

#include <QFile>
#include <QStringList>
#include <chrono>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

using platform::EncodableValue;
using platform::MethodResponse;

namespace {

class Registry : public platform::PluginRegistry {
public:
    // The registrar is given the addresses of `messenger` and `views`, so this object must outlive
    // what it hands out. Holding registrars by `unique_ptr` keeps a returned pointer valid when
    // the vector grows for a second plug-in.
    platform::PluginRegistrar* registrarForPlugin(const QString& name) override {
        names.append(name);
        registrars.push_back(std::make_unique<platform::PluginRegistrar>(name, &messenger, &views));
        return registrars.back().get();
    }
    platform::BinaryMessenger messenger;
    platform::PlatformViewRegistry views;
    QStringList names;
    // Declared after the messenger and the view registry, so it is destroyed before them and no
    // registrar is left with a pointer to a member that has gone.
    std::vector<std::unique_ptr<platform::PluginRegistrar>> registrars;
};

// Keeps the GL driver that drew mapped to the end, so that the leak checker's suppressions can
// still name it.
void keepGlDriverLoaded() {
    // RTLD_NOLOAD loads nothing: it gives a handle only for a driver already in the process, and
    // null for the other name. A successful `dlopen` also raises the reference count, and as the
    // handle is never closed the driver stays mapped.
    for (const char* driver : {"swrast_dri.so", "libgallium_dri.so"})
        if (void* handle = dlopen(driver, RTLD_NOW | RTLD_NOLOAD)) (void)handle;
}

bool bridgeModuleMapped() {
    // Looks for the library's file name in the process's own memory map. A map that cannot be
    // opened also gives false, the same answer as a module that is not loaded.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libtessel_bridge_module.so");
}

// The program registers the player view under its plug-in's name without loading the bridge;
// the first view loads it, and that view plays a file and answers on the player's channel.
TEST(TesselBridgeModule, TheFirstPlayerViewLoadsTheBridgeAndPlays) {
    Registry registry;
    RegisterGeneratedPlugins(&registry);
    EXPECT_EQ(registry.names, QStringList{u"TesselBridgePlugin"_qs});
    EXPECT_TRUE(registry.views.hasFactory(u"TSPLayerView"_qs));
    EXPECT_TRUE(registry.views.hasFactory(u"TSVideoSurface"_qs));
    // Needs a process in which no earlier test has created a view, since a library mapped by that
    // test may still be there. This test therefore comes first.
    EXPECT_FALSE(bridgeModuleMapped()) << "registering loads nothing";

    const QString clip =
        makeMedia(QStringLiteral("module-clip.mkv"),
                  {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=25:duration=2", "-c:v", "mpeg4"});
    ASSERT_FALSE(clip.isEmpty());
    EncodableValue::Map arguments;
    arguments.emplace_back(EncodableValue("videoUrl"), EncodableValue(clip));
    // The text "1" makes the bridge take `videoUrl` as a path on disk instead of a stream link.
    arguments.emplace_back(EncodableValue("isDownloaded"), EncodableValue("1"));
    auto view = std::make_unique<platform::PlatformView>(
        u"TSPLayerView"_qs, EncodableValue(std::move(arguments)), nullptr, &registry.views);
    ASSERT_NE(view->nativeView(), nullptr) << view->error().toStdString();
    EXPECT_TRUE(bridgeModuleMapped());
    view->resize(320, 240);
    view->show();

    platform::MethodChannel channel(u"ts_player/method_channel"_qs, &registry.messenger);
    // Turns the asynchronous channel into a plain call: it waits until the callback has stored the
    // answer. With no answer in time the test is marked failed and a default response is returned,
    // so the lines after it still have a value to read.
    auto call = [&](const char* method) {
        std::optional<MethodResponse> answer;
        channel.invokeMethod(QLatin1String(method), {},
                             [&](const MethodResponse& response) { answer = response; });
        EXPECT_TRUE(testing_support::waitUntil([&] { return answer.has_value(); })) << method;
        return answer.value_or(MethodResponse{});
    };
    auto state = [&] {
        // An error reply or a value of another type gives an empty string, which is not "playing",
        // so the wait below simply asks again.
        const MethodResponse response = call("getPlayerState");
        const QString* text = response.value.getIf<QString>();
        return text ? *text : QString();
    };
    EXPECT_TRUE(testing_support::waitUntil([&] { return state() == u"playing"_qs; }))
        << state().toStdString();
    EXPECT_EQ(call("dispose").value, EncodableValue(true));
    view.reset();
    keepGlDriverLoaded();
}

// The bare surface comes from the same module and answers on its own view's channel, calling the
// app back there with its value.
TEST(TesselBridgeModule, ASurfaceOpensAFileAndReportsOnItsOwnChannel) {
    Registry registry;
    RegisterGeneratedPlugins(&registry);
    const QString clip =
        makeMedia(QStringLiteral("module-clip.mkv"),
                  {"-f", "lavfi", "-i", "testsrc=size=64x48:rate=25:duration=2", "-c:v", "mpeg4"});
    ASSERT_FALSE(clip.isEmpty());
    auto view = std::make_unique<platform::PlatformView>(u"TSVideoSurface"_qs, EncodableValue(), nullptr,
                                                         &registry.views);
    ASSERT_NE(view->nativeView(), nullptr) << view->error().toStdString();
    view->resize(320, 240);
    view->show();

    // The channel's name ends in the view's id, so it can be built only once the view exists.
    platform::MethodChannel channel(u"ts_player/surface/%1"_qs.arg(view->viewId()), &registry.messenger);
    std::vector<EncodableValue> values;
    channel.setMethodCallHandler(
        [&](const platform::MethodCall& call, std::unique_ptr<platform::MethodResult> result) {
            // Only "value" calls are recorded, but any call gets a success reply, so the surface
            // is not left waiting on an unexpected method.
            if (call.method == u"value") values.push_back(call.arguments);
            result->success();
        });
    std::optional<MethodResponse> opened;
    EncodableValue::Map arguments;
    arguments.emplace_back(EncodableValue("url"), EncodableValue(clip));
    channel.invokeMethod(u"open"_qs, EncodableValue(std::move(arguments)),
                         [&](const MethodResponse& response) { opened = response; });
    ASSERT_TRUE(testing_support::waitUntil([&] { return opened.has_value(); }));
    EXPECT_EQ(opened->value, EncodableValue(true)) << opened->message.toStdString();
    EXPECT_TRUE(testing_support::waitUntil([&] {
        // Looks at the newest report alone. Before the first one, or while a report has no width,
        // the pointer is null and the wait goes on; it ends when the width is the clip's 64
        // pixels, held as a 64-bit integer.
        const EncodableValue* width = values.empty() ? nullptr : values.back().find(u"width"_qs);
        return width && *width == EncodableValue(std::int64_t(64));
    }));
    std::optional<MethodResponse> disposed;
    channel.invokeMethod(u"dispose"_qs, {}, [&](const MethodResponse& response) { disposed = response; });
    ASSERT_TRUE(testing_support::waitUntil([&] { return disposed.has_value(); }));
    EXPECT_EQ(disposed->kind, MethodResponse::Kind::Success);
    view.reset();
    // The engine's threads end before the leak check at exit.
    testing_support::spin(std::chrono::milliseconds(50));
    keepGlDriverLoaded();
}

}  // namespace
