/*
 * Turns calls on the native player's method channel into awaitable results. Each public method
 * goes through invokePlayer(), which finds the messenger and waits for the response, and then
 * reduces that response to a bool or an optional value. Callers therefore see false or null where
 * the player reported an error or no handler was there.
 */
#include "app/screens/embedded_player/ts_player_controls.h"

#include "app/base/app_host.h"
#include "app/base/logging_helper.h"
#include "platform/embedder/method_channel.h"

namespace app {
namespace {

// The answer to `method`; "not implemented" when the program gave the app no messenger.
QCoro::Task<platform::MethodResponse> invokePlayer(QString method, platform::EncodableValue arguments = {}) {
    // Looked up on every call, so nothing is held between calls.
    const platform::AppContext* context = AppHost::context();
    if (!context || !context->messenger) co_return platform::MethodResponse::notImplemented();
    const platform::MethodChannel channel(QString::fromLatin1(TsPlayerControls::kChannel),
                                          context->messenger);
    // Awaited here rather than handed back as a task, so that the local channel, the method name
    // and the arguments live in this coroutine's frame until the answer is in.
    co_return co_await channel.invoke(method, arguments);
}

std::optional<double> secondsOf(const platform::EncodableValue& value) {
    // A position may come as a real or a whole number: 12 is read as 12.0. Any other type gives
    // null.
    if (const auto* real = value.getIf<double>()) return *real;
    if (const auto* whole = value.getIf<std::int64_t>()) return static_cast<double>(*whole);
    return std::nullopt;
}

}  // namespace

QCoro::Task<bool> TsPlayerControls::seekToTimestamp(double seconds) {
    const platform::EncodableValue::Map arguments{{platform::EncodableValue("timestamp"), seconds}};
    const platform::MethodResponse response = co_await invokePlayer(u"seekToTimestamp"_qs, arguments);
    if (response.kind == platform::MethodResponse::Kind::Error) {
        dLog(u"TsPlayerControls: Error seeking to timestamp: "_qs + response.message);
        co_return false;
    }
    // Only a bool that is true counts as finished; an answer of another type gives a null pointer
    // here and so false.
    const bool* finished = response.value.getIf<bool>();
    co_return finished&&* finished;
}

QCoro::Task<std::optional<double>> TsPlayerControls::getCurrentPlaybackTime() {
    const platform::MethodResponse response = co_await invokePlayer(u"getCurrentPlaybackTime"_qs);
    if (response.kind == platform::MethodResponse::Kind::Error)
        dLog(u"TsPlayerControls: Error getting current playback time: "_qs + response.message);
    // Covers "not implemented" as well as errors, but only errors are logged above.
    if (!response.isSuccess()) co_return std::nullopt;
    co_return secondsOf(response.value);
}

QCoro::Task<std::optional<double>> TsPlayerControls::disposeAndGetTime(std::optional<std::int64_t> viewId) {
    platform::EncodableValue arguments;
    // The id ties the call to one view. Without it the arguments stay empty and the newest view
    // answers, which could be one opened after the closing screen.
    if (viewId) arguments = platform::EncodableValue::Map{{platform::EncodableValue("viewId"), *viewId}};
    const platform::MethodResponse response = co_await invokePlayer(u"disposeAndGetTime"_qs, arguments);
    if (response.kind == platform::MethodResponse::Kind::Error)
        dLog(u"TsPlayerControls: Error getting current playback time: "_qs + response.message);
    if (!response.isSuccess()) co_return std::nullopt;
    const std::optional<double> seconds = secondsOf(response.value);
    // The player answers -1 when it had no player to read.
    if (seconds && *seconds < 0) co_return std::nullopt;
    co_return seconds;
}

QCoro::Task<std::optional<QString>> TsPlayerControls::getPlayerState() {
    const platform::MethodResponse response = co_await invokePlayer(u"getPlayerState"_qs);
    // Fails quietly, without a log line. TSPLayer's resume takes the null as leave to try the
    // seek.
    if (!response.isSuccess()) co_return std::nullopt;
    if (const auto* state = response.value.getIf<QString>()) co_return *state;
    co_return std::nullopt;
}

}  // namespace app
