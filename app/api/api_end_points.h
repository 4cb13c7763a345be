#pragma once

#include <QString>

namespace app {

// API paths that carry an id of their own.
class ApiEndPoints {
public:
    // "payments/orders/<id>/cancel" and "payments/orders/<id>/status". The id is one
    // percent-encoded path segment, so a "/", "?" or "#" in it cannot reach another endpoint.
    static QString cancelOrderWithFailedPaymentApi(const QString& orderId);
    static QString getPaymentStatusApi(const QString& orderId);

    static QString pathSegment(const QString& text);
};

}  // namespace app
