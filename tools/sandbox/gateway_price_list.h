#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace sandbox {

// What the sandbox's institute sells, and the price of one order as the institute's server works
// it out: the item's price (or its plan's, its subscription's, the chosen instalments', its
// extension's), the stored coupon and the refer credits as the app's payment sheet counts them,
// then the price kicker, the handling fee, the chosen add-ons and the test pass. So the amount a
// checkout asks is the total the sheet showed, to the paisa. A product delivered by post ("unit"
// and "shipping") costs its quantity of units and the shipping, to the whole rupee, as its page
// totals it; the quantity comes with the delivery address.
//
// The items come from the fixture "gateway/gateway.json":
//   "items": {"<item type>:<item id>": {"title": "...", "price": "49", "image": "...",
//             "unit": "1149", "shipping": "50",
//             "kicker": "18", "handling": "20", "plans": {"<plan id>": "2999"},
//             "subscriptions": {"<gateway plan id>": "500"}, "installments": {"<ins no>": "1500"},
//             "upsells": {"<upsell id>": "199"}, "extension": "999"}},
//   "test_pass_price": "199"
// and the coupons from the folder's own coupon routes ("get/discount_coupon" with a "coupon_code"
// to match and the coupon under "discount"), so the coupon the app was told about is the one
// that prices the order.
class GatewayPriceList {
public:
    // What an order (or a free purchase) names, as the app sends it.
    struct Ask {
        std::string itemType;
        std::string itemId;
        std::string couponCode;
        std::string pricingPlanId;       // "", "-1": none
        std::string installmentNo;       // "3" or "3,4"; "": none
        std::string upsellItems;         // "u1,u2"; "": none
        std::string subscriptionPlanId;  // the gateway's plan id; "": none
        std::string referCredits;        // "290.0"; "": none
        bool testpassSelected = false;
        bool extended = false;
        int quantity = 1;
    };
    struct Priced {
        std::int64_t paise = 0;
        std::int64_t kickerPaise = 0;
    };
    struct Item {
        std::string title;
        std::string image;
        std::string price;
        std::string unit;
        std::string shipping;
        std::string kicker;
        std::string handling;
        std::string extension;
        std::map<std::string, std::string> plans;
        std::map<std::string, std::string> subscriptions;
        std::map<std::string, std::string> installments;
        std::map<std::string, std::string> upsells;
    };

    // Reads the items of `fixture` (the parsed gateway.json) and the coupon routes of `dataDir`.
    // Throws std::runtime_error on a fixture that does not read.
    void load(const nlohmann::ordered_json& fixture, const std::filesystem::path& dataDir);
    void setItem(const std::string& itemType, const std::string& itemId, Item item);

    // The order's price; throws std::invalid_argument, with the reason, for an item, plan,
    // instalment or add-on the institute does not sell.
    Priced price(const Ask& ask) const;
    // The item's entry, if it is sold.
    const Item* item(const std::string& itemType, const std::string& itemId) const;

    // "44.00".
    static std::string amountText(std::int64_t paise);
    // A decimal text to the paisa ("49", "499.99", "290.0"); nothing for any other text.
    static std::optional<std::int64_t> parsePaise(const std::string& text);

private:
    struct Coupon {
        std::string percentOff;
        std::string flatPrice;
        std::string maxDiscount;
    };

    std::map<std::string, Item> m_items;
    std::map<std::string, Coupon> m_coupons;
    std::string m_testPassPrice;
};

}  // namespace sandbox
