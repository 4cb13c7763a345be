#pragma once

#include <QFrame>
#include <QWidget>
#include <functional>
#include <memory>

#include "app/blocs/store/featured_discount_coupons_bloc.h"
#include "app/models/all_course_data.h"
#include "platform/bloc/subscription.h"

class QHBoxLayout;

namespace app {

// One featured coupon: its discount, "Apply", its code and its expiry date.
class CouponItem : public QFrame {
    Q_OBJECT

public:
    CouponItem(DiscountDataModel coupon, std::function<void(const DiscountDataModel&)> onApply,
               QWidget* parent = nullptr);
    // "15% off", else "₹200 off".
    static QString discountText(const DiscountDataModel& coupon);
    void apply();

private:
    DiscountDataModel m_coupon;
    std::function<void(const DiscountDataModel&)> m_onApply;
};

// The coupons featured for a course in a horizontal strip; nothing at all while there are none.
// "Apply" stores the coupon as the course's pre-applied one, then starts the purchase.
class FeaturedDiscountCoupons : public QWidget {
    Q_OBJECT

public:
    explicit FeaturedDiscountCoupons(AllCourseData course, QWidget* parent = nullptr);
    int couponCount() const { return m_count; }
    CouponItem* coupon(int index) const;
    FeaturedDiscountCouponsBloc& bloc() const { return *m_bloc; }
    void applyCoupon(const DiscountDataModel& coupon);

private:
    void apply(const FeaturedDiscountCouponsState& state);

    AllCourseData m_course;
    std::shared_ptr<FeaturedDiscountCouponsBloc> m_bloc;
    platform::Subscription m_subscription;
    QHBoxLayout* m_row = nullptr;
    std::vector<CouponItem*> m_items;
    int m_count = 0;
};

}  // namespace app
