#pragma once

#include "platform/embedder/binary_messenger.h"
#include "platform/embedder/standard_codec.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <qcoro/qcorotask.h>

namespace platform {

// What a call handler answers through, exactly once. A result dropped without an answer
// answers "not implemented", so the caller is never left waiting.
class MethodResult {
public:
    explicit MethodResult(BinaryMessenger::Reply reply) : m_reply(std::move(reply)) {}
    ~MethodResult();
    MethodResult(const MethodResult&) = delete;
    MethodResult& operator=(const MethodResult&) = delete;

    void success(const EncodableValue& value = {});
    void error(const QString& code, const QString& message = {}, const EncodableValue& details = {});
    void notImplemented();
    bool answered() const { return !m_reply; }

private:
    void answer(const MethodResponse& response);
    BinaryMessenger::Reply m_reply;
};

// A named channel of method calls over a messenger, encoded with the standard method codec, at one
// of the channel's two ends (the app's unless a native view names its own).
class MethodChannel {
public:
    using CallHandler = std::function<void(const MethodCall& call, std::unique_ptr<MethodResult> result)>;
    using ResponseCallback = std::function<void(const MethodResponse& response)>;

    MethodChannel(QString name, BinaryMessenger* messenger,
                  BinaryMessenger::End end = BinaryMessenger::End::app);

    const QString& name() const { return m_name; }

    // Calls `method`; `done` hears the answer from the event loop. A malformed answer comes back
    // as the error "MALFORMED_REPLY".
    void invokeMethod(const QString& method, const EncodableValue& arguments, ResponseCallback done) const;
    QCoro::Task<MethodResponse> invoke(const QString& method, const EncodableValue& arguments = {}) const;

    // Installs the handler of this channel's calls (one per channel name on a messenger); a null
    // handler removes it. A call that does not decode answers the error "MALFORMED_CALL".
    void setMethodCallHandler(CallHandler handler) const;

private:
    QString m_name;
    QPointer<BinaryMessenger> m_messenger;
    BinaryMessenger::End m_end;
};

}  // namespace platform
