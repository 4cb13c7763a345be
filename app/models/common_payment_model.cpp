/*
 * Builds variants of a purchase record and derives the texts that order requests send. copyWith
 * returns a changed copy, whereas the two test pass functions alter the record in place. The
 * derived texts are computed from the current members on each call, so they follow later changes
 * to the plans or add-ons. Absent values show as "null" in toString, but give an empty text or a
 * chosen fallback in the request helpers.
 */
#include "app/models/common_payment_model.h"

#include "app/models/json_read.h"

namespace app {
namespace {

std::string paymentTextOrNull(const std::optional<std::string>& text) { return text.value_or("null"); }
const char* paymentFlag(bool value) { return value ? "true" : "false"; }

}  // namespace

// An empty argument means "keep the old value", so this function cannot clear priceWithoutGst or
// referCredits once they are set.
CommonPaymentModel CommonPaymentModel::copyWith(std::optional<std::string> newAmount,
                                                std::optional<std::string> newPriceWithoutGst,
                                                std::optional<std::string> newReferCredits) const {
    CommonPaymentModel copy = *this;
    // amount is a plain string, so the value is taken out of its optional; the two members below
    // are optionals and take the argument whole.
    if (newAmount) copy.amount = std::move(*newAmount);
    if (newPriceWithoutGst) copy.priceWithoutGst = std::move(newPriceWithoutGst);
    if (newReferCredits) copy.referCredits = std::move(newReferCredits);
    return copy;
}

// Records the price along with the selection; testpassDirectPurchase keeps whatever value it had.
void CommonPaymentModel::addTestpassForGroupedPurchase(Money price) {
    testpassPrice = price;
    isTestpassSelected = true;
}

// Sets both flags but leaves testpassPrice untouched, so a price set earlier stays in the record.
void CommonPaymentModel::addTestpassForDirectPurchase() {
    isTestpassSelected = true;
    testpassDirectPurchase = true;
}

std::string CommonPaymentModel::toString() const {
    // An absent list prints as null and an empty one as [], which keeps the two cases apart in the
    // output.
    std::string upsells = "null";
    if (upsellItems) {
        upsells = "[";
        for (std::size_t i = 0; i < upsellItems->size(); ++i)
            upsells += (i ? ", " : "") + json::textForm(json::valueOrNull((*upsellItems)[i].upsellId));
        upsells += "]";
    }
    return "CommonPaymentModel{itemId: " + itemId + ", itemType: " + paymentItemTypeText(itemType) +
           ", currency: " + paymentTextOrNull(currency) + ", title: " + title + ", amount: " + amount +
           ", image: " + paymentTextOrNull(image) + ", kicker: " + kicker +
           ", coursePricingPlan: " + (coursePricingPlan ? coursePricingPlan->toJson() : "null") +
           ", isStudyMaterialSelected: " + paymentFlag(isStudyMaterialSelected) +
           ", isBookSelected: " + paymentFlag(isBookSelected) + " , corbennyTeacherId: " + corbennyTeacherId +
           " , allowCouponInput: " + paymentFlag(allowCouponInput) +
           " , showTelegramDialog :" + (showTelegramDialog ? paymentFlag(*showTelegramDialog) : "null") +
           ", upsellItems: " + upsells + " }";
}

std::string CommonPaymentModel::installmentNumbers() const {
    std::string out;
    // The comma depends on the text gathered so far: numbers 1, 2 and 3 give "1,2,3", and a single
    // plan gives "1".
    if (selectedInstallmentPlans)
        for (const InstallmentPlan& plan : *selectedInstallmentPlans)
            out += (out.empty() ? "" : ",") + json::textForm(plan.insNo);
    return out;
}

std::string CommonPaymentModel::upsellIds() const {
    std::string out;
    // Here the comma depends on the position, so three add-ons get exactly two separators whatever
    // their ids are.
    if (upsellItems)
        for (std::size_t i = 0; i < upsellItems->size(); ++i)
            out += (i ? "," : "") + json::textForm(json::valueOrNull((*upsellItems)[i].upsellId));
    return out;
}

std::string CommonPaymentModel::pricingPlanId(const std::string& none) const {
    // The plan is tested before its id, since the id can only be reached through a present plan; a
    // plan without an id also yields the fallback, "-1" by default.
    if (!coursePricingPlan || !coursePricingPlan->id) return none;
    return json::textForm(*coursePricingPlan->id);
}

std::string CommonPaymentModel::itemTypeCode() const {
    return std::to_string(paymentItemTypeValue(itemType));
}

}  // namespace app
