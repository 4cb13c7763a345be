/*
 * Shows a course's featured coupons as a horizontal strip of tiles and starts a purchase when one
 * is applied. The strip subscribes to its bloc, requests the coupons in its constructor and
 * rebuilds all tiles on each state, taking no space unless coupons are loaded. A click runs from
 * the tile through its callback to the strip, which stores the coupon under the course id and then
 * starts the purchase flow.
 */
#include "app/screens/course_purchase/featured_discount_coupons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "app/blocs/catalogue/catalogue_steps.h"
#include "app/helpers/strings.h"
#include "app/helpers/ui_helper.h"
#include "app/screens/course_purchase/course_purchase_helper.h"
#include "app/storage/local_repo.h"
#include "platform/bloc/error_reporter.h"

namespace app {
namespace featured_discount_coupons {

// Strings are used by content, and other JSON values by their dumped form, so the number 20 and
// the string "20" read alike. Missing and null both give an empty text.
QString couponText(const DiscountDataModel::Value& value) {
    if (!value || value->is_null()) return {};
    return QString::fromStdString(value->is_string() ? value->get<std::string>() : value->dump());
}

}  // namespace featured_discount_coupons

using namespace featured_discount_coupons;

// A percentage wins over a flat price unless it is blank or "0". A percentOff of 20 reads "20%
// off"; with "0" and a flatPrice of 150 the text is the rupee symbol followed by "150 off".
QString CouponItem::discountText(const DiscountDataModel& coupon) {
    const QString percent = couponText(coupon.percentOff);
    if (!percent.trimmed().isEmpty() && percent != u"0"_qs) return percent + u"% off"_qs;
    return Strings::rupeeSymbol() + couponText(coupon.flatPrice) + u" off"_qs;
}

CouponItem::CouponItem(DiscountDataModel coupon, std::function<void(const DiscountDataModel&)> onApply,
                       QWidget* parent)
    : QFrame(parent), m_coupon(std::move(coupon)), m_onApply(std::move(onApply)) {
    setObjectName(u"CouponItem"_qs);
    setAttribute(Qt::WA_StyledBackground);
    setFixedWidth(350);
    setStyleSheet(u"#CouponItem { background: white; border: 1px solid #E0E0E0; border-radius: 8px; }"_qs);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    auto* top = new QHBoxLayout;
    auto* discount = new QLabel(discountText(m_coupon), this);
    discount->setObjectName(u"couponDiscount"_qs);
    discount->setStyleSheet(u"font-size: 18px; font-weight: 600;"_qs);
    top->addWidget(discount);
    top->addStretch(1);
    auto* apply = new QPushButton(u"Apply"_qs, this);
    apply->setObjectName(u"couponApply"_qs);
    apply->setFlat(true);
    apply->setCursor(Qt::PointingHandCursor);
    apply->setStyleSheet(
        u"QPushButton { font-size: 16px; font-weight: 600; color: black; border: none; }"_qs);
    connect(apply, &QPushButton::clicked, this, &CouponItem::apply);
    top->addWidget(apply);
    column->addLayout(top);
    auto* code = new QLabel(couponText(m_coupon.couponCode), this);
    code->setObjectName(u"couponCode"_qs);
    code->setStyleSheet(u"font-size: 16px; background: #EEEEEE; border-radius: 6px; padding: 4px 8px;"_qs);
    column->addWidget(code);
    auto* expiry = new QLabel(
        u"Coupon Expires on: "_qs + UIHelper::getFormattedDate(m_coupon.expiryDate, u"dd MMM yyyy"_qs), this);
    expiry->setObjectName(u"couponExpiry"_qs);
    expiry->setWordWrap(true);
    // Limits a wrapped date to two lines with a little slack: a line spacing of 18 gives 18 * 2 +
    // 2 = 38 pixels.
    expiry->setMaximumHeight(expiry->fontMetrics().lineSpacing() * 2 + 2);
    expiry->setStyleSheet(u"color: grey; font-size: 14px;"_qs);
    column->addWidget(expiry);
}

void CouponItem::apply() {
    if (m_onApply) m_onApply(m_coupon);
}

FeaturedDiscountCoupons::FeaturedDiscountCoupons(AllCourseData course, QWidget* parent)
    : QWidget(parent), m_course(std::move(course)) {
    setObjectName(u"FeaturedDiscountCoupons"_qs);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Created without a parent because setWidget below hands it to the scroll area, which then
    // owns it together with the row layout and the tiles.
    auto* strip = new QWidget;
    m_row = new QHBoxLayout(strip);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->setSpacing(10);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(strip);
    layout->addWidget(scroll);
    // Starts collapsed, since the answer to the request below may come late or not at all.
    setFixedHeight(0);
    hide();
    m_bloc = std::make_shared<FeaturedDiscountCouponsBloc>(CatalogueSteps::network(this));
    // Subscribed before the load event is added, so that no state it causes can be missed.
    m_subscription = m_bloc->listen([this](const FeaturedDiscountCouponsState& state) { apply(state); });
    m_bloc->add(LoadFeaturedCoupons{
        QString::fromStdString(AllCourseData::textOf(m_course.id).value_or("")),
        QString::fromStdString(AllCourseData::textOf(m_course.folderWiseCourse).value_or(""))});
}

// Gives null for a position outside the current tiles. The pointer is good only until the next
// state, which replaces the tiles.
CouponItem* FeaturedDiscountCoupons::coupon(int index) const {
    return index >= 0 && index < static_cast<int>(m_items.size()) ? m_items[static_cast<std::size_t>(index)]
                                                                  : nullptr;
}

void FeaturedDiscountCoupons::apply(const FeaturedDiscountCouponsState& state) {
    // Tiles are deleted later rather than at once, as one of them may still be handling a click.
    // The layout items are freed separately below, because takeAt gives up ownership and deleting
    // an item does not delete its widget.
    for (CouponItem* item : m_items) item->deleteLater();
    m_items.clear();
    while (QLayoutItem* item = m_row->takeAt(0)) delete item;
    const auto* loaded = std::get_if<DiscountCouponLoaded>(&state);
    m_count = loaded ? static_cast<int>(loaded->coupons.size()) : 0;
    if (!loaded) {
        setFixedHeight(0);
        hide();
        return;
    }
    for (const DiscountDataModel& coupon : loaded->coupons) {
        // The tile may capture this because adding it to the row makes it a descendant of the
        // strip, so it does not outlive this widget.
        auto* item = new CouponItem(coupon, [this](const DiscountDataModel& chosen) { applyCoupon(chosen); });
        m_row->addWidget(item);
        m_items.push_back(item);
    }
    // Takes up the spare width so that a few tiles stay together at the start of the row.
    m_row->addStretch(1);
    setFixedHeight(140);
    show();
}

// The coupon is not an argument of startPurchase, so it has to be stored before the flow begins.
// If storing fails, the error is reported and no purchase starts, which avoids going on without
// the discount the user picked.
void FeaturedDiscountCoupons::applyCoupon(const DiscountDataModel& coupon) {
    const std::string id = AllCourseData::textOf(m_course.id).value_or("");
    if (!LocalRepo::setAppliedCoupon(id, coupon.toJson())) {
        platform::reportError(u"FeaturedDiscountCoupons"_qs,
                              u"The coupon could not be kept for the course"_qs);
        return;
    }
    CoursePurchaseHelper::startPurchase(this, m_course);
}

}  // namespace app
