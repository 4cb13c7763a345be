/*
 * Checks how CartBloc turns the cart kept in LocalRepo into totals, and how removals are written
 * back. Carts are built as JSON in their stored form, loaded through a new bloc per case and
 * judged by the state the bloc ends in. Removal is tested on a bloc that was never asked to load,
 * because the event carries the cart with it. Storage is shared between cases, so load() clears it
 * first.
 */
#include "app/blocs/payment/cart_bloc.h"
#include "app/storage/local_repo.h"
#include "tests/app/payment/payment_fixture.h"

namespace cart_bloc_test {
namespace {

using Json = nlohmann::ordered_json;
using namespace app;

// Builds one cart entry. metaData is JSON packed into a string, while saleData is a nested object,
// so the two are read differently. Prices and kickers are passed as text to let a case hold values
// that are no numbers.
Json line(const std::string& id, const std::string& price, const std::string& kicker, int type = 2) {
    const Json meta{{"name", "Item " + id},
                    {"actualPrice", price},
                    {"mrp", price},
                    {"priceKicker", kicker},
                    {"thumbnail", nullptr}};
    return {{"metaData", meta.dump()},
            {"saleData",
             {{"itemid", id},
              {"itemtype", type},
              {"is_studymaterial_selected", nullptr},
              {"is_book_selected", nullptr},
              {"pricing_plan_id", nullptr},
              {"installment_no", nullptr},
              {"upsell_items", nullptr},
              {"upsell_prices", nullptr}}}};
}

class CartBlocTest : public payment_test::PaymentTest {
protected:
    CartState load(const std::optional<std::string>& stored) {
        // Without this a case that stores nothing would see the cart of the case before it.
        LocalRepo::remove("CART");
        if (stored) LocalRepo::updateCart(Json::parse(*stored));
        auto bloc = std::make_shared<CartBloc>();
        bloc->add(LoadCart{});
        // Initial and loading states are only steps on the way; any other state, errors included,
        // ends the wait.
        settle([&] {
            return !std::holds_alternative<CartInitial>(bloc->state()) &&
                   !std::holds_alternative<CartLoading>(bloc->state());
        });
        return bloc->state();
    }
};

TEST_F(CartBlocTest, TotalsAddEachKickerRoundedUp) {
    // The kicker is a percentage of the price, rounded up to a whole amount: 18% of 499 is 89.82
    // and counts as 90, so 599 + 90 = 689; 12.5% of 99 is 12.375 and counts as 13. Zero, negative
    // and blank kickers add nothing, but text such as "abc" fails the whole load. An item type of
    // 9 fails it too, while -1 is accepted.
    const struct {
        const char* name;
        std::vector<Json> items;
        const char* kicker;  // null: the load fails
        const char* total;
        const char* net;
    } cases[] = {
        {"kicker and none", {line("1", "499", "18"), line("2", "100", "0")}, "90.0", "599.0", "689.0"},
        {"no kickers",
         {line("1", "10", "0.00"), line("2", "10", "-5"), line("3", "10", " ")},
         "0.0",
         "30.0",
         "30.0"},
        {"a zero that counts", {line("1", "10", "0.0")}, "0.0", "10.0", "10.0"},
        {"an eighth", {line("1", "99", "12.5")}, "13.0", "99.0", "112.0"},
        {"kicker no number", {line("1", "99", "abc")}, nullptr, nullptr, nullptr},
        {"type code 9", {line("1", "99", "0", 9)}, nullptr, nullptr, nullptr},
        {"type code -1", {line("1", "99", "0", -1)}, "0.0", "99.0", "99.0"},
    };
    for (const auto& c : cases) {
        const CartState state = load(Json{{"items", c.items}}.dump());
        if (!c.kicker) {
            EXPECT_TRUE(std::holds_alternative<CartLoadingError>(state)) << c.name;
            continue;
        }
        const auto* loaded = std::get_if<CartLoaded>(&state);
        ASSERT_TRUE(loaded) << c.name;
        EXPECT_EQ(loaded->priceKickerTotal.text(), c.kicker) << c.name;
        EXPECT_EQ(loaded->total.text(), c.total) << c.name;
        EXPECT_EQ(loaded->netTotal.text(), c.net) << c.name;
    }
    // No stored cart, no items key, null items and an empty list must all end in EmptyCart and not
    // in an error.
    for (const std::optional<std::string>& empty :
         {std::optional<std::string>(), std::optional<std::string>("{}"),
          std::optional<std::string>(R"({"items":null})"), std::optional<std::string>(R"({"items":[]})")})
        EXPECT_TRUE(std::holds_alternative<EmptyCart>(load(empty))) << empty.value_or("none");
}

TEST_F(CartBlocTest, RemovingAnItemRemovesItsDuplicatesAndStoresTheCart) {
    // The first and third entries are equal, so removing items[0] must leave only item 2, with a
    // net total of 100.0.
    const Json stored{{"items", {line("1", "499", "18"), line("2", "100", "0"), line("1", "499", "18")}}};
    const CartData cart = CartData::fromJson(stored);
    // Reading and writing the cart back must lose nothing; with ordered_json the order of the keys
    // counts as well.
    EXPECT_EQ(cart.toJson(), stored);
    auto bloc = std::make_shared<CartBloc>();
    bloc->add(RemoveFromCart{cart.items[0], cart});
    settle([&] { return std::holds_alternative<CartLoaded>(bloc->state()); });
    const auto* loaded = std::get_if<CartLoaded>(&bloc->state());
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->cartData.items.size(), 1u);
    EXPECT_EQ(loaded->netTotal.text(), "100.0");
    EXPECT_EQ(LocalRepo::getCartData(), std::optional<Json>(loaded->cartData.toJson()));

    bloc->add(RemoveFromCart{loaded->cartData.items[0], loaded->cartData});
    // The state is already CartLoaded from the first removal, so the wait also asks for an empty
    // list. It fetches the state anew at each try, since `loaded` points into the one being
    // replaced.
    settle([&] {
        const auto* last = std::get_if<CartLoaded>(&bloc->state());
        return last && last->cartData.items.empty();
    });
    // Removing the last item ends in CartLoaded, not EmptyCart, and an empty list stays in
    // storage.
    EXPECT_EQ(LocalRepo::getCartData(), std::optional<Json>(Json{{"items", Json::array()}}));
    bloc->add(AddToCart{});
    settle([&] { return std::holds_alternative<CartOperationError>(bloc->state()); });
    EXPECT_EQ(std::get<CartOperationError>(bloc->state()).message, u"Error while adding item to cart"_qs);
}

}  // namespace
}  // namespace cart_bloc_test
