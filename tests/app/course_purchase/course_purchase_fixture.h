#pragma once

#include <optional>
#include <vector>

#include "app/models/all_course_data.h"
#include "app/screens/course_purchase/course_purchase_helper.h"
#include "app/screens/routes/payment_routes.h"
#include "tests/app/support/screen_stand_in.h"
#include "tests/app/payment/payment_fixture.h"

namespace course_purchase_test {

using Json = nlohmann::ordered_json;

// The signed-in student on the sandbox, with the payment helper's opener replaced by a recorder:
// each record the flow hands over is kept in `handedOver`, and no payment sheet opens.
class CoursePurchaseTest : public payment_test::PaymentTest {
public:
    void SetUp() override {
        PaymentTest::SetUp();
        m_payment.emplace([this](const app::HandlePurchaseRoute& route) -> QWidget* {
            handedOver.push_back(route.model);
            return nullptr;
        });
    }
    void TearDown() override {
        m_payment.reset();
        PaymentTest::TearDown();
    }

    // A course record: the fields given over a plain paid course "42".
    static app::AllCourseData course(const Json& fields = Json::object()) {
        Json map{{"id", "42"},
                 {"course_name", "Algebra"},
                 {"course_thumbnail", "https://img/42.png"},
                 {"price", "1180"},
                 {"price_without_gst", "1000"},
                 {"is_paid", "0"},
                 {"price_kicker", "10"},
                 {"type", "COURSE"}};
        for (const auto& [key, value] : fields.items()) map[key] = value;
        return app::AllCourseData::fromJson(map);
    }

    static Json plan(const std::string& id, const std::string& price, const std::string& withoutGst,
                     const std::string& mrp) {
        return Json{{"id", id},   {"price", price},   {"price_without_gst", withoutGst},
                    {"mrp", mrp}, {"validity", "12"}, {"validity_type", "Months"}};
    }
    static Json upsell(const std::string& id, const std::string& price) {
        return Json{{"id", id},       {"upsell_id", "u" + id},   {"title", "Extra " + id},
                    {"price", price}, {"discount_price", price}, {"mrp", price}};
    }
    static Json instalment(int number, double price, int canSelect) {
        return Json{{"ins_no", std::to_string(number)},
                    {"ins_price", price},
                    {"ins_validity", "3"},
                    {"ins_canselect", canSelect}};
    }

    // The widget of type W on the top route, once it is there.
    template <typename W>
    W* awaitTop() {
        W* found = nullptr;
        settle([&] {
            found = nav.topRoute() ? nav.topRoute()->findChild<W*>() : nullptr;
            if (!found) found = qobject_cast<W*>(nav.topRoute());
            return found != nullptr;
        });
        return found;
    }

    std::vector<app::CommonPaymentModel> handedOver;

protected:
    // Empty: the real payment helper takes the record.
    std::optional<testing_support::ScreenStandIn<app::HandlePurchaseRoute>> m_payment;
};

}  // namespace course_purchase_test
