/*
 * Checks that the payment order paths percent-encode the order id, so an id holding "/", "?" or
 * "#" stays inside its own segment instead of opening another segment, a query or a fragment.
 */
#include "app/api/api_end_points.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(ApiEndPointsTest, AnOrderIdStaysOnePathSegment) {
    struct Case {
        const char* id;
        const char* cancel;
        const char* status;
    };
    // "../admin?x=1#y" must come out as ..%2Fadmin%3Fx%3D1%23y: the dots stay while the separators
    // are encoded. A space becomes %20, not "+".
    for (const Case& c :
         {Case{"order_9Xa", "payments/orders/order_9Xa/cancel", "payments/orders/order_9Xa/status"},
          Case{"../admin?x=1#y", "payments/orders/..%2Fadmin%3Fx%3D1%23y/cancel",
               "payments/orders/..%2Fadmin%3Fx%3D1%23y/status"},
          Case{"a b", "payments/orders/a%20b/cancel", "payments/orders/a%20b/status"}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(ApiEndPoints::cancelOrderWithFailedPaymentApi(QString::fromUtf8(c.id)),
                  QString::fromUtf8(c.cancel));
        EXPECT_EQ(ApiEndPoints::getPaymentStatusApi(QString::fromUtf8(c.id)), QString::fromUtf8(c.status));
    }
}

}  // namespace
}  // namespace app
