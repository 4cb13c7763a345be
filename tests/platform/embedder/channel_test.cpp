/*
 * Sends method calls through an in-process messenger, builds native views from registered
 * factories, and asks a controller for plugin registrars. In the channel tests two MethodChannel
 * objects share a name and a BinaryMessenger: a call invoked on one reaches the handler set on
 * that name, and the answer comes back as a MethodResponse once the event loop has run. In the
 * view tests a factory registered under a type name makes the widget that a PlatformView holds.
 * The controller test shows that a registrar passes its factories on to the same kind of registry.
 */
#include "platform/embedder/app_view_controller.h"
#include "platform/embedder/method_channel.h"
#include "platform/embedder/platform_view_registry.h"
#include "support/test_helpers.h"

#include <QLabel>
#include <QSignalSpy>
#include <gtest/gtest.h>

using platform::EncodableValue;
using platform::MethodResponse;
using testing_support::waitUntil;

namespace {

TEST(MethodChannel, AnswersWithEachOfTheThreeResultKinds) {
    platform::BinaryMessenger messenger;
    platform::MethodChannel native("ts_player/method_channel", &messenger);
    int calls = 0;
    native.setMethodCallHandler(
        [&](const platform::MethodCall& call, std::unique_ptr<platform::MethodResult> result) {
            ++calls;
            if (call.method == "getVideoDuration") {
                // A plain success carries the value through the codec, so the caller gets 12.5
                // back as a double.
                result->success(12.5);
            } else if (call.method == "seekToTimestamp" && !call.arguments.find("timestamp")) {
                // Looking up an absent key gives null, so the empty map sent below lands here. A
                // seek that does carry a timestamp would fall through to the last branch and be
                // answered as not implemented.
                result->error("INVALID_ARGS", "Invalid timestamp argument");
            } else if (call.method == "later") {
                // Answered from the event loop after the handler returned.
                auto* raw = result.release();
                QMetaObject::invokeMethod(
                    &messenger,
                    [raw] {
                        raw->success("late");
                        // After release() no unique_ptr owns the result any more, so this lambda
                        // has to delete it, and only once the answer has gone out through it.
                        delete raw;
                    },
                    Qt::QueuedConnection);
            } else {
                result->notImplemented();
            }
        });

    platform::MethodChannel app("ts_player/method_channel", &messenger);
    EXPECT_EQ(testing_support::await(app.invoke("getVideoDuration")), MethodResponse::success(12.5));
    EXPECT_EQ(testing_support::await(app.invoke("seekToTimestamp", EncodableValue::Map{})),
              MethodResponse::error("INVALID_ARGS", "Invalid timestamp argument"));
    EXPECT_EQ(testing_support::await(app.invoke("fly")), MethodResponse::notImplemented());
    EXPECT_EQ(testing_support::await(app.invoke("later")), MethodResponse::success("late"));
    // One handler run for each of the four calls so far; the count is taken before the calls
    // further down add to it.
    EXPECT_EQ(calls, 4);

    // The answer never arrives inside the call.
    bool answered = false;
    app.invokeMethod("getVideoDuration", {}, [&](const MethodResponse&) { answered = true; });
    EXPECT_FALSE(answered);
    // The callback writes to a local through a reference, so the test must wait for it before the
    // scope ends.
    ASSERT_TRUE(waitUntil([&] { return answered; }));

    // Without a handler, and with a dropped result, the caller still hears "not implemented".
    native.setMethodCallHandler({});
    EXPECT_EQ(testing_support::await(app.invoke("getVideoDuration")), MethodResponse::notImplemented());
    // The handler owns the result and destroys it unanswered on return; the caller must get a
    // response all the same and not wait for ever.
    native.setMethodCallHandler([](const platform::MethodCall&, std::unique_ptr<platform::MethodResult>) {});
    EXPECT_EQ(testing_support::await(app.invoke("getVideoDuration")), MethodResponse::notImplemented());
}

// A native view that names its end answers the app's calls and calls the app back on the same
// channel; each side hears only the other.
TEST(MethodChannel, BothEndsOfOneChannelCallEachOther) {
    using End = platform::BinaryMessenger::End;
    platform::BinaryMessenger messenger;
    // This channel names its end, while the app's channel below relies on the constructor's
    // default; the checks show that the two then sit at opposite ends.
    platform::MethodChannel native("ts_player/surface/4", &messenger, End::native);
    platform::MethodChannel app("ts_player/surface/4", &messenger);
    const auto answerWith = [](const char* who) {
        return [who](const platform::MethodCall& call, std::unique_ptr<platform::MethodResult> result) {
            // The text names the end that handled the call and the method it got, so "play" sent
            // by the app and handled natively reads "native:play".
            result->success(EncodableValue(QString::fromLatin1(who) + ':' + call.method));
        };
    };
    native.setMethodCallHandler(answerWith("native"));
    app.setMethodCallHandler(answerWith("app"));
    EXPECT_EQ(testing_support::await(app.invoke("play")), MethodResponse::success("native:play"));
    EXPECT_EQ(testing_support::await(native.invoke("value")), MethodResponse::success("app:value"));
    EXPECT_TRUE(messenger.hasHandler("ts_player/surface/4", End::native));

    // Gone, the native end leaves the app's calls to a handler at the app's end, as those of
    // native handlers that name no end; the native end's calls never reach a native handler.
    native.setMethodCallHandler({});
    EXPECT_EQ(testing_support::await(app.invoke("play")), MethodResponse::success("app:play"));
    app.setMethodCallHandler({});
    native.setMethodCallHandler(answerWith("native"));
    // Now the native end alone has a handler. Were ends ignored, this call would come back to its
    // own side as "native:value".
    EXPECT_EQ(testing_support::await(native.invoke("value")), MethodResponse::notImplemented());
}

TEST(MethodChannel, TheNewestHandlerOfAChannelAnswers) {
    platform::BinaryMessenger messenger;
    platform::MethodChannel first("c", &messenger), second("c", &messenger);
    first.setMethodCallHandler(
        [](const platform::MethodCall&, std::unique_ptr<platform::MethodResult> r) { r->success(1); });
    second.setMethodCallHandler(
        [](const platform::MethodCall&, std::unique_ptr<platform::MethodResult> r) { r->success(2); });
    // The call goes out on the first channel, whose own handler would answer 1. Getting 2 shows
    // that the later registration decides, not the object that sends.
    EXPECT_EQ(testing_support::await(first.invoke("any")), MethodResponse::success(2));
}

// Makes a label whose text shows which arguments reached the factory, so a test can read them back
// from the widget.
class LabelFactory : public platform::PlatformViewFactory {
public:
    QWidget* create(std::int64_t viewId, const EncodableValue& arguments) override {
        const auto* url = arguments.find("videoUrl");
        // The kind is checked before the value is taken as text; a missing link or one of another
        // kind gives "none".
        auto* label = new QLabel(url && url->is<QString>() ? url->as<QString>() : QStringLiteral("none"));
        label->setObjectName(QStringLiteral("native-%1").arg(viewId));
        // The label leaves here without a parent; the PlatformView that asked for it becomes its
        // parent, as the registry test checks.
        return label;
    }
};

TEST(PlatformViewRegistry, CreatesAViewByTypeInsideAnAppComponent) {
    platform::PlatformViewRegistry registry;
    ASSERT_TRUE(registry.registerViewFactory("TSPLayerView", std::make_unique<LabelFactory>()));
    // The type name is already taken, so the second registration is refused with false.
    EXPECT_FALSE(registry.registerViewFactory("TSPLayerView", std::make_unique<LabelFactory>()));

    // Declared after the registry, so the screen and the views inside it are destroyed while the
    // registry they were given still exists.
    QWidget screen;
    screen.resize(400, 300);
    auto* first = new platform::PlatformView(
        "TSPLayerView", EncodableValue::Map{{"videoUrl", "file:///a.mp4"}}, &screen, &registry);
    auto* second = new platform::PlatformView("TSPLayerView", {}, &screen, &registry);
    ASSERT_NE(first->nativeView(), nullptr);
    EXPECT_EQ(first->nativeView()->parentWidget(), first);
    // The cast is sound because the factory registered for this type makes nothing but labels.
    EXPECT_EQ(static_cast<QLabel*>(first->nativeView())->text(), "file:///a.mp4");
    EXPECT_EQ(static_cast<QLabel*>(second->nativeView())->text(), "none");
    EXPECT_NE(first->viewId(), second->viewId());

    auto* missing = new platform::PlatformView("Other", {}, &screen, &registry);
    // An unknown type still gives a PlatformView, but one without a native widget and with an
    // error that names the type.
    EXPECT_EQ(missing->nativeView(), nullptr);
    EXPECT_TRUE(missing->error().contains("Other"));
}

TEST(AppViewController, HandsOutRegistrarsInOrderAndReportsAMissingApp) {
    platform::PlatformViewRegistry registry;
    platform::AppViewController host(nullptr, QStringLiteral("/nonexistent/libApp.so"), &registry);
    // The spy is attached after the constructor has returned, so the failure must be reported
    // later, from the event loop, to be seen here.
    QSignalSpy failure(&host, &platform::AppViewController::appFailed);
    auto* a = host.registrarForPlugin("TesselBridgePlugin");
    host.registrarForPlugin("Other");
    // Asking again for a known plugin returns the same registrar and adds no second entry to the
    // list checked next.
    EXPECT_EQ(host.registrarForPlugin("TesselBridgePlugin"), a);
    EXPECT_EQ(host.registeredPlugins(), (QStringList{"TesselBridgePlugin", "Other"}));
    EXPECT_EQ(a->messenger(), host.messenger());
    EXPECT_TRUE(a->registerViewFactory("V", std::make_unique<LabelFactory>()));
    // The factory was handed to the registrar, yet it is found in the registry given to the
    // controller.
    EXPECT_TRUE(registry.hasFactory("V"));
    ASSERT_TRUE(waitUntil([&] { return !failure.isEmpty(); }));
    // The first index picks the first emission, the second its first argument, which must name the
    // library that could not be opened.
    EXPECT_TRUE(failure.at(0).at(0).toString().contains("/nonexistent/libApp.so"));
}

}  // namespace
