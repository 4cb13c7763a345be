#pragma once

#include <QApplication>
#include <QStringList>
#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "app/base/app_host.h"
#include "app/base/timer_seam.h"
#include "app/blocs/player/pdf_on_player_bloc.h"
#include "app/blocs/player/recorded_player_bloc.h"
#include "app/blocs/player/video_timestamp_bloc.h"
#include "platform/embedder/binary_messenger.h"
#include "platform/embedder/method_channel.h"
#include "platform/embedder/platform_view_registry.h"
#include "tests/app/embedded_player/kept_player_views.h"
#include "tests/app/player/player_screen_fixture.h"

namespace app::embedded_test {

// A content item as the video details return it, with `extra` members on top.
inline CourseRecordData contentItem(nlohmann::ordered_json extra = nlohmann::ordered_json::object()) {
    nlohmann::ordered_json base = {{"id", "501"},
                                   {"course_id", "31"},
                                   {"Title", "Kinematics 1"},
                                   {"ytFlag", "0"},
                                   {"livestream_links", nlohmann::ordered_json::array()},
                                   {"download_links", nlohmann::ordered_json::array()},
                                   {"links", nlohmann::ordered_json::array()},
                                   {"low_latency_enabled", false}};
    for (auto& [key, value] : extra.items()) {
        if (value.is_null())
            base.erase(key);
        else
            base[key] = value;
    }
    return CourseRecordData::fromJson(base);
}

// The app-wide state machines the player screens look up.
inline void providePlayerBlocs(platform::BlocProvider& providers, NetworkHelper& network) {
    providers.provide<RecordedPlayerBloc>(
        [&network] { return std::make_shared<RecordedPlayerBloc>(network); });
    providers.provide<VideoTimestampBloc>(
        [&network] { return std::make_shared<VideoTimestampBloc>(network); });
    providers.provide<PdfOnPlayerBloc>();
}

// Stands in for the program's "TSPLayerView": remembers each creation map.
class FakePlayerViewFactory final : public platform::PlatformViewFactory {
public:
    explicit FakePlayerViewFactory(std::vector<platform::EncodableValue>& made) : m_made(made) {}
    QWidget* create(std::int64_t, const platform::EncodableValue& arguments) override {
        m_made.push_back(arguments);
        auto* view = new QWidget;
        view->setObjectName(QStringLiteral("fakeNativePlayer"));
        view->setStyleSheet(QStringLiteral("background: #203040;"));
        return view;
    }

private:
    std::vector<platform::EncodableValue>& m_made;
};

// The native player screen's world: the app's root state machines, the program's messenger and
// view registry with a fake player view, and a channel handler that records every call and
// answers from per-method queues (the last answer of a queue repeats).
class NativePlayerTest : public player_test::PlayerScreenTest {
protected:
    void SetUp() override {
        PlayerScreenTest::SetUp();
        providePlayerBlocs(providers, network);
        views.registerViewFactory(QStringLiteral("TSPLayerView"),
                                  std::make_unique<FakePlayerViewFactory>(made));
        context.messenger = &messenger;
        context.views = &views;
        AppHost::attach(&context);
        channel.setMethodCallHandler(
            [this](const platform::MethodCall& call, std::unique_ptr<platform::MethodResult> result) {
                calls.push_back(call);
                auto& queue = answers[call.method];
                if (queue.empty()) {
                    result->notImplemented();
                    return;
                }
                const platform::MethodResponse answer = queue.front();
                if (queue.size() > 1) queue.pop_front();
                if (answer.kind == platform::MethodResponse::Kind::Error)
                    result->error(answer.code, answer.message);
                else if (answer.isSuccess())
                    result->success(answer.value);
                else
                    result->notImplemented();
            });
        TimerSeam::setManual(true);
    }
    void TearDown() override {
        // Screens still open close now, so their closing reports finish inside the test.
        while (nav.depth() > 1) nav.pop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        testing_support::spin(std::chrono::milliseconds(50));
        // A closed player keeps its view out of sight until the position is read: wait for those
        // to go, then for the reports they sent.
        testing_support::waitUntil(
            [] {
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (top->objectName() == QStringLiteral("PlayerWebView")) return false;
                return !playerViewsKept();
            },
            std::chrono::seconds(10));
        testing_support::spin(std::chrono::milliseconds(300));
        TimerSeam::setManual(false);
        channel.setMethodCallHandler(nullptr);
        AppHost::attach(nullptr);
        PlayerScreenTest::TearDown();
    }

    void answer(const QString& method, std::vector<platform::MethodResponse> responses) {
        answers[method] = {responses.begin(), responses.end()};
    }
    // The calls of `method` so far.
    std::vector<platform::MethodCall> callsOf(const QString& method) const {
        std::vector<platform::MethodCall> found;
        for (const auto& call : calls)
            if (call.method == method) found.push_back(call);
        return found;
    }
    // Moves the manual clock in steps, letting channel replies arrive between them.
    void advance(std::chrono::milliseconds by,
                 std::chrono::milliseconds step = std::chrono::milliseconds(100)) {
        for (std::chrono::milliseconds done{0}; done < by; done += step) {
            TimerSeam::advance(step);
            for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        }
    }

    platform::BinaryMessenger messenger;
    platform::PlatformViewRegistry views;
    platform::AppContext context;
    platform::MethodChannel channel{QStringLiteral("ts_player/method_channel"), &messenger};
    std::vector<platform::EncodableValue> made;
    std::vector<platform::MethodCall> calls;
    std::map<QString, std::deque<platform::MethodResponse>> answers;
};

}  // namespace app::embedded_test
