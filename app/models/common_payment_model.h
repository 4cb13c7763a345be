#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QMetaType>

#include "app/models/installment_plan.h"
#include "app/models/money.h"
#include "app/models/payment_item_type.h"
#include "app/models/pricing_plan.h"
#include "app/models/subscription_plan.h"
#include "app/models/upsell_item.h"

namespace app {

// What is being paid for, whatever it is: built by the screen that starts the purchase and handed
// to the payment helper, the sheet, the order requests and the checkout.
struct CommonPaymentModel {
    std::string itemId;
    PaymentItemType itemType = PaymentItemType::course;
    std::string title;
    // Requests that carry a currency send "INR" when there is none.
    std::optional<std::string> currency;
    // The price before add-ons, coupons and credits, as its text.
    std::string amount;
    std::optional<std::string> image;
    // The price kicker, a percentage as text.
    std::string kicker;
    std::optional<std::string> priceWithoutGst;
    std::optional<PricingPlan> coursePricingPlan;
    bool isStudyMaterialSelected = false;
    bool isBookSelected = false;
    std::string corbennyTeacherId;
    bool isTestpassSelected = false;
    bool testpassDirectPurchase = false;
    bool isExtended = false;
    // The course's internet handling fee as text ("null" when the course has none).
    std::optional<std::string> vexelPrice;
    Money testpassPrice;
    // True hides the coupon controls of the sheet.
    bool allowCouponInput = false;
    std::optional<SubscriptionPlan> subscriptionPlan;
    std::optional<bool> showTelegramDialog;
    std::optional<std::vector<InstallmentPlan>> selectedInstallmentPlans;
    std::optional<std::string> referCredits;
    std::optional<std::vector<UpsellItem>> upsellItems;

    // A copy with each given value in place of the old one.
    CommonPaymentModel copyWith(std::optional<std::string> amount = std::nullopt,
                                std::optional<std::string> priceWithoutGst = std::nullopt,
                                std::optional<std::string> referCredits = std::nullopt) const;
    void addTestpassForGroupedPurchase(Money price);
    void addTestpassForDirectPurchase();
    std::string toString() const;

    // The texts the order requests derive from the record.
    // "ins_no" of every chosen instalment joined by ","; empty when there are none.
    std::string installmentNumbers() const;
    // "upsell_id" of every chosen add-on joined by ","; empty when there are none.
    std::string upsellIds() const;
    // The chosen pricing plan's id, or `none` without one.
    std::string pricingPlanId(const std::string& none = "-1") const;
    // The wire code of the item type as text.
    std::string itemTypeCode() const;

    bool operator==(const CommonPaymentModel&) const = default;
};

}  // namespace app

Q_DECLARE_METATYPE(app::CommonPaymentModel)
