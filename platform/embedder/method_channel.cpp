/*
 * Carries method calls as bytes over a messenger and turns decoding failures into error responses
 * on both sides. An outgoing call is encoded and sent, and its reply is decoded before the
 * callback hears it. An incoming call is decoded and handed to the handler with a one-shot result
 * that encodes the answer.
 */
#include "platform/embedder/method_channel.h"

#include <QFuture>
#include <QPromise>
#include <qcoro/qcorofuture.h>

namespace platform {

// answer() empties m_reply, so one that is still set means no answer was given.
MethodResult::~MethodResult() {
    if (m_reply) notImplemented();
}

void MethodResult::success(const EncodableValue& value) { answer(MethodResponse::success(value)); }

void MethodResult::error(const QString& code, const QString& message, const EncodableValue& details) {
    answer(MethodResponse::error(code, message, details));
}

void MethodResult::notImplemented() { answer(MethodResponse::notImplemented()); }

void MethodResult::answer(const MethodResponse& response) {
    // Emptied before the reply runs, so a second answer, even one made from inside the reply, does
    // nothing.
    if (auto reply = std::exchange(m_reply, {})) reply(StandardMethodCodec::encodeResponse(response));
}

MethodChannel::MethodChannel(QString name, BinaryMessenger* messenger, BinaryMessenger::End end)
    : m_name(std::move(name)), m_messenger(messenger), m_end(end) {}

void MethodChannel::invokeMethod(const QString& method, const EncodableValue& arguments,
                                 ResponseCallback done) const {
    // The QPointer turns null when the messenger is destroyed. The error then reaches `done`
    // before this call returns.
    if (!m_messenger) {
        if (done)
            done(MethodResponse::error(QStringLiteral("NO_MESSENGER"),
                                       QStringLiteral("The channel has no messenger")));
        return;
    }
    m_messenger->send(
        m_name, StandardMethodCodec::encodeMethodCall({method, arguments}),
        [done = std::move(done)](const QByteArray& bytes) {
            if (!done) return;
            MethodResponse response;
            try {
                response = StandardMethodCodec::decodeResponse(bytes);
            } catch (const CodecError& e) {
                response =
                    MethodResponse::error(QStringLiteral("MALFORMED_REPLY"), QString::fromUtf8(e.what()));
            }
            // Outside the try, so a CodecError thrown by the callback itself is not taken for a
            // malformed reply.
            done(response);
        },
        m_end);
}

QCoro::Task<MethodResponse> MethodChannel::invoke(const QString& method,
                                                  const EncodableValue& arguments) const {
    // Shared because std::function needs a copyable callable and QPromise can only be moved.
    auto promise = std::make_shared<QPromise<MethodResponse>>();
    QFuture<MethodResponse> future = promise->future();
    promise->start();
    invokeMethod(method, arguments, [promise](const MethodResponse& response) {
        promise->addResult(response);
        promise->finish();
    });
    co_return co_await future;
}

void MethodChannel::setMethodCallHandler(CallHandler handler) const {
    if (!m_messenger) return;
    if (!handler) {
        m_messenger->setMessageHandler(m_name, {}, m_end);
        return;
    }
    m_messenger->setMessageHandler(
        m_name,
        [handler = std::move(handler)](const QByteArray& message, BinaryMessenger::Reply reply) {
            // Made before decoding, so that a malformed call can be answered through it too.
            auto result = std::make_unique<MethodResult>(std::move(reply));
            MethodCall call;
            try {
                call = StandardMethodCodec::decodeMethodCall(message);
            } catch (const CodecError& e) {
                result->error(QStringLiteral("MALFORMED_CALL"), QString::fromUtf8(e.what()));
                return;
            }
            // The handler owns the result and may answer later, but `call` lives only until this
            // lambda returns.
            handler(call, std::move(result));
        },
        m_end);
}

}  // namespace platform
