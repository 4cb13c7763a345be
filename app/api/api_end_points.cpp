/*
 * Fills the order id into the two payment paths, encoding it through one shared helper first.
 */
#include "app/api/api_end_points.h"

#include <QUrl>

namespace app {

QString ApiEndPoints::pathSegment(const QString& text) {
    // Percent-encoding leaves only ASCII characters, so Latin-1 loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString ApiEndPoints::cancelOrderWithFailedPaymentApi(const QString& orderId) {
    return u"payments/orders/"_qs + pathSegment(orderId) + u"/cancel"_qs;
}

QString ApiEndPoints::getPaymentStatusApi(const QString& orderId) {
    return u"payments/orders/"_qs + pathSegment(orderId) + u"/status"_qs;
}

}  // namespace app
