/*
 * Works out what an order costs, in whole paise held as integers. load fills the items from the
 * gateway fixture and the coupons from the data folder's routes; setItem can add or replace an
 * item afterwards. Prices stay text until price needs them, so a malformed one raises an error
 * only when an order asks for it. price picks one base amount, takes off a coupon or credits, then
 * adds the kicker and the extras.
 */
#include "tools/sandbox/gateway_price_list.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "tools/sandbox/fixture_folder.h"

namespace sandbox {
namespace {

using Json = nlohmann::ordered_json;

enum class Round { up, nearestHalfAway };

// numerator / denominator (denominator > 0) to a whole number.
std::int64_t divided(__int128 numerator, __int128 denominator, Round round) {
    // Integer division truncates towards zero and the remainder takes the numerator's sign. A
    // negative quotient is therefore already rounded up, and only a positive remainder needs the
    // extra 1.
    __int128 quotient = numerator / denominator;
    const __int128 remainder = numerator % denominator;
    if (remainder == 0) return static_cast<std::int64_t>(quotient);
    if (round == Round::up) return static_cast<std::int64_t>(remainder > 0 ? quotient + 1 : quotient);
    if ((remainder < 0 ? -remainder : remainder) * 2 >= denominator) quotient += remainder < 0 ? -1 : 1;
    return static_cast<std::int64_t>(quotient);
}

// `rate` percent of `paise`, in whole rupees (as paise).
std::int64_t percentOf(std::int64_t paise, std::int64_t ratePaise, Round round) {
    // The rate is in hundredths of a percent, so the divisor is 100 for those, 100 for the percent
    // and 100 for paise to rupees. 18 percent of 499.00 is 49900 * 1800 / 1000000 = 89.82, which
    // rounds to 90 rupees, or 9000 paise. The product is formed in 128 bits so that it cannot
    // overflow.
    return divided(static_cast<__int128>(paise) * ratePaise, 1000000, round) * 100;
}

// 12345 paise become 12400; 12300 stay as they are.
std::int64_t wholeUp(std::int64_t paise) { return divided(paise, 100, Round::up) * 100; }

// Fixtures may write a price as a string or as a number: 499 and "499" give the same text, and
// null gives an empty one.
std::string textOf(const Json& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    return value.dump();
}

// Set, as the sheet reads a coupon's field: not empty and not "0".
bool isSet(const std::string& text) { return !text.empty() && text != "0"; }

// A kicker or fee counts when it is a number other than 0 with no minus sign.
bool isSurcharge(const std::string& text) {
    return !text.empty() && text != "0" && text != "0.00" && text.find('-') == std::string::npos &&
           GatewayPriceList::parsePaise(text).has_value();
}

std::map<std::string, std::string> pricesOf(const Json& item, const char* key) {
    std::map<std::string, std::string> prices;
    if (!item.contains(key)) return prices;
    for (const auto& [id, price] : item[key].items()) prices[id] = textOf(price);
    return prices;
}

std::vector<std::string> listOf(const std::string& joined) {
    std::vector<std::string> parts;
    std::string part;
    // The added comma flushes the last part. Empty parts are dropped, so "1,,3" gives 1 and 3, and
    // "," gives nothing; repeated parts are kept.
    for (char c : joined + ",") {
        if (c != ',') {
            part += c;
            continue;
        }
        if (!part.empty()) parts.push_back(part);
        part.clear();
    }
    return parts;
}

// A missing entry and one that does not parse fail alike. Callers with a single price wrap it in a
// map under an empty id to get the same check.
std::int64_t priceOf(const std::map<std::string, std::string>& prices, const std::string& id,
                     const std::string& what) {
    const auto found = prices.find(id);
    const auto paise = found == prices.end() ? std::nullopt : GatewayPriceList::parsePaise(found->second);
    if (!paise) throw std::invalid_argument("no " + what + " " + id);
    return *paise;
}

}  // namespace

// Accepts surrounding blanks, one sign, and digits with an optional point: "5." is 500 and ".5" is
// 50. Anything else, such as "1,000", "1e3" or a lone ".", gives nullopt.
std::optional<std::int64_t> GatewayPriceList::parsePaise(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    std::size_t end = text.size();
    while (end > at && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    bool negative = false;
    if (at < end && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    std::int64_t units = 0, fraction = 0;
    bool digits = false, roundAway = false;
    for (; at < end && std::isdigit(static_cast<unsigned char>(text[at])); ++at, digits = true) {
        units = units * 10 + (text[at] - '0');
        // Checked after each digit, so neither the next multiplication by ten nor the later one by
        // 100 can overflow.
        if (units > 1000000000000LL) return std::nullopt;
    }
    if (at < end && text[at] == '.') {
        int place = 0;
        for (++at; at < end && std::isdigit(static_cast<unsigned char>(text[at]));
             ++at, ++place, digits = true) {
            if (place < 2) fraction = fraction * 10 + (text[at] - '0');
            // Only the third decimal decides the rounding: "499.995" becomes 50000 and "499.994"
            // becomes 49999. The sign is applied last, so halves round away from zero.
            if (place == 2) roundAway = text[at] >= '5';
        }
        // Pads a short fraction, so ".5" counts as 50 paise and not 5.
        for (; place < 2; ++place) fraction *= 10;
    }
    if (!digits || at != end) return std::nullopt;
    const std::int64_t paise = units * 100 + fraction + (roundAway ? 1 : 0);
    return negative ? -paise : paise;
}

std::string GatewayPriceList::amountText(std::int64_t paise) {
    // The sign is written separately, because -5 / 100 is 0 and would lose it; -5 gives "-0.05".
    const std::int64_t size = paise < 0 ? -paise : paise;
    std::string cents = std::to_string(size % 100);
    if (cents.size() < 2) cents.insert(0, "0");
    return (paise < 0 ? "-" : "") + std::to_string(size / 100) + "." + cents;
}

void GatewayPriceList::load(const Json& fixture, const std::filesystem::path& dataDir) {
    try {
        // The fixture's keys must have the form "type:id", since item looks entries up that way.
        if (fixture.contains("items"))
            for (const auto& [key, entry] : fixture["items"].items()) {
                Item item;
                item.title = entry.value("title", "");
                item.image = entry.value("image", "");
                item.price = textOf(entry.value("price", Json()));
                item.unit = textOf(entry.value("unit", Json()));
                item.shipping = textOf(entry.value("shipping", Json()));
                item.kicker = textOf(entry.value("kicker", Json()));
                item.handling = textOf(entry.value("handling", Json()));
                item.extension = textOf(entry.value("extension", Json()));
                item.plans = pricesOf(entry, "plans");
                item.subscriptions = pricesOf(entry, "subscriptions");
                item.installments = pricesOf(entry, "installments");
                item.upsells = pricesOf(entry, "upsells");
                m_items[key] = std::move(item);
            }
        if (fixture.contains("test_pass_price")) m_testPassPrice = textOf(fixture["test_pass_price"]);
    } catch (const Json::exception& e) {
        throw std::runtime_error(std::string("gateway/gateway.json: ") + e.what());
    }
    for (const auto& route : FixtureFolder::load(dataDir).routes) {
        if (route.path != "get/discount_coupon") continue;
        const auto code = std::find_if(route.match.begin(), route.match.end(),
                                       [](const auto& field) { return field.first == "coupon_code"; });
        // With exceptions off, a body that is not JSON yields a discarded value, which is not an
        // object, so the route is skipped.
        const Json body = Json::parse(route.response.body, nullptr, false);
        if (code == route.match.end() || !body.is_object() || !body.contains("discount") ||
            !body["discount"].is_object())
            continue;
        const Json& discount = body["discount"];
        // When several routes name the same coupon code, the last one in route order stays.
        m_coupons[code->second] = Coupon{textOf(discount.value("percent_off", Json())),
                                         textOf(discount.value("flat_price", Json())),
                                         textOf(discount.value("maxdiscount", Json()))};
    }
}

void GatewayPriceList::setItem(const std::string& itemType, const std::string& itemId, Item item) {
    m_items[itemType + ":" + itemId] = std::move(item);
}

const GatewayPriceList::Item* GatewayPriceList::item(const std::string& itemType,
                                                     const std::string& itemId) const {
    // The pointer leads into m_items, so it must not be used after the price list is gone.
    const auto found = m_items.find(itemType + ":" + itemId);
    return found == m_items.end() ? nullptr : &found->second;
}

GatewayPriceList::Priced GatewayPriceList::price(const Ask& ask) const {
    const Item* sold = item(ask.itemType, ask.itemId);
    if (!sold) throw std::invalid_argument("The institute sells no item " + ask.itemType + ":" + ask.itemId);
    std::int64_t base = 0;
    // The first choice that applies sets the base, and the rest are ignored: instalments,
    // subscription plan, pricing plan, extension, unit price, plain price. Several instalments are
    // added up.
    if (!listOf(ask.installmentNo).empty()) {
        for (const std::string& number : listOf(ask.installmentNo))
            base += priceOf(sold->installments, number, "instalment");
    } else if (!ask.subscriptionPlanId.empty()) {
        base = priceOf(sold->subscriptions, ask.subscriptionPlanId, "subscription plan");
    } else if (!ask.pricingPlanId.empty() && ask.pricingPlanId != "-1") {
        base = priceOf(sold->plans, ask.pricingPlanId, "pricing plan");
    } else if (ask.extended) {
        base = priceOf({{"", sold->extension}}, "", "extension of " + ask.itemType + ":" + ask.itemId);
    } else if (!sold->unit.empty()) {
        const std::int64_t unit =
            priceOf({{"", sold->unit}}, "", "unit price of " + ask.itemType + ":" + ask.itemId);
        const std::int64_t shipping = parsePaise(sold->shipping).value_or(0);
        // Shipping is added once per order, and a quantity below 1 counts as 1. Three units at
        // 99.50 with 40.00 shipping make 338.50, rounded to 339 rupees.
        base = divided(unit * std::max(1, ask.quantity) + shipping, 100, Round::nearestHalfAway) * 100;
    } else {
        base = priceOf({{"", sold->price}}, "", "price of " + ask.itemType + ":" + ask.itemId);
    }

    // The sheet's arithmetic: a coupon off the price (rounded up, capped, the total rounded up),
    // else the credits; the kicker on the price, and again on the total a coupon left.
    const std::optional<std::int64_t> kickerRate =
        isSurcharge(sold->kicker) ? parsePaise(sold->kicker) : std::nullopt;
    std::int64_t total = base;
    std::int64_t kicker = kickerRate ? percentOf(base, *kickerRate, Round::nearestHalfAway) : 0;
    // A known coupon shuts out the credits; an unknown code falls through to them. With 10 percent
    // off 499.00, the discount of 49.90 rounds up to 50 and leaves 449.00; a kicker of 2 percent
    // on that is 8.98, rounded up to 9.
    if (const auto coupon = m_coupons.find(ask.couponCode); coupon != m_coupons.end()) {
        const Coupon& c = coupon->second;
        std::int64_t discount = 0;
        if (isSet(c.flatPrice)) {
            // flatPrice is an amount taken off, not the price to pay, and it takes precedence over
            // percentOff.
            discount = wholeUp(parsePaise(c.flatPrice).value_or(0));
        } else if (isSet(c.percentOff)) {
            discount = percentOf(total, parsePaise(c.percentOff).value_or(0), Round::up);
        }
        // A cap that is empty, zero, negative or not a number sets no limit.
        if (const auto cap = parsePaise(c.maxDiscount); isSet(c.maxDiscount) && cap && *cap > 0)
            discount = std::min(discount, *cap);
        discount = std::min(discount, total);
        total = std::max<std::int64_t>(0, wholeUp(total - discount));
        if (kickerRate) kicker = percentOf(total, *kickerRate, Round::up);
    } else if (const auto credits = parsePaise(ask.referCredits); credits && *credits > 0) {
        // The kicker keeps the value worked out on the full base, as credits reduce only the
        // total.
        total = std::max<std::int64_t>(0, total - *credits);
    }
    // The extras join after the discount, so no coupon, credit or kicker applies to them. An id
    // listed twice is charged twice.
    std::int64_t addOns = 0;
    for (const std::string& id : listOf(ask.upsellItems)) addOns += priceOf(sold->upsells, id, "add-on");
    // isSurcharge has already checked that the text parses, so the dereference has a value.
    const std::int64_t handling = isSurcharge(sold->handling) ? *parsePaise(sold->handling) : 0;
    std::int64_t testPass = 0;
    if (ask.testpassSelected && ask.itemType != "25")
        testPass = priceOf({{"", m_testPassPrice}}, "", "test pass price");
    // The kicker is already part of the first amount; it is returned again so that callers can
    // show it separately.
    return Priced{total + kicker + handling + addOns + testPass, kicker};
}

}  // namespace sandbox
