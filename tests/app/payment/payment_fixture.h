#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/blocs/payment/payment_bloc.h"
#include "app/config/configuration_model.h"
#include "app/models/user_profile.h"
#include "tests/app/community/community_fixture.h"

namespace payment_test {

using Json = nlohmann::ordered_json;

// The signed-in student "42" on the sandbox with its fixtures (payments among them), over a plain
// first route.
class PaymentTest : public community_test::CommunityTest {
public:
    void SetUp() override {
        CommunityTest::SetUp();
        // Free purchases: granted for the test items "102", "201" and "501", refused for any
        // other (the sandbox's gateway prices them when a test mounts it).
        answer("POST", "post/add_free_purchase",
               Json{{"status", 400}, {"message", "This item is not free: please pay for it"}}, Json::object(),
               400);
        for (const char* id : {"102", "201", "501"})
            answer("POST", "post/add_free_purchase",
                   Json{{"status", 200}, {"message", "Item added to your purchases"}, {"data", 1}},
                   Json{{"item_id", id}});
    }

    // Waits until every handler has ended. A sheet or dialog over the first route keeps the
    // task that opened it running until it closes: those are not waited for.
    bool idle() {
        return settle([this] { return platform::DetachedTasks::running() <= std::max(0, nav.depth() - 1); });
    }

    // A stored configuration with these payment switches (none held in the flavor).
    static void configure(const std::function<void(app::ConfigurationModel&)>& edit = {}) {
        app::ConfigurationModel config;
        if (edit) edit(config);
        app::LocalRepo::setConfiguration(config);
        app::FlavorConfig::instance().remoteAppConfig = nullptr;
    }

    static void storeCredits(const std::string& credits) {
        app::UserProfile profile;
        profile.id = "42";
        profile.referCredits = credits;
        app::LocalRepo::setUserProfileData(profile);
    }

    // A coupon the sandbox accepts under `code`.
    void serveCoupon(const std::string& code, Json fields) {
        Json coupon{{"id", "90"},
                    {"coupon_code", code},
                    {"percent_off", "0"},
                    {"flat_price", "0"},
                    {"user_id", "0"},
                    {"item_type", "0"},
                    {"item_id", "0"},
                    {"coupon_type", "1"},
                    {"count", "0"},
                    {"maxcount", "10"},
                    {"expiry_date", "2030-12-31 23:59:59"},
                    {"coupon_msg", code + " applied"},
                    {"maxdiscount", "0"}};
        for (auto& [key, value] : fields.items()) coupon[key] = value;
        answer("GET", "get/discount_coupon", Json{{"status", "200"}, {"discount", coupon}},
               Json{{"coupon_code", code}});
    }

    static app::CommonPaymentModel item(const std::string& id, const std::string& amount,
                                        app::PaymentItemType type = app::PaymentItemType::studyMaterial) {
        app::CommonPaymentModel model;
        model.itemId = id;
        model.itemType = type;
        model.title = "Item " + id;
        model.amount = amount;
        return model;
    }

    // The names of a request's fields in the order sent: the query, the form, the multipart text
    // fields, or the members of a JSON body.
    static std::vector<std::string> fieldNames(const sandbox::RecordedRequest& request) {
        std::vector<std::string> names;
        for (const auto& [name, value] : request.query) names.push_back(name);
        for (const auto& [name, value] : request.form) names.push_back(name);
        for (const auto& field : request.multipart) names.push_back(field.name);
        if (names.empty() && !request.body.empty() && request.body.front() == '{') {
            const Json body = Json::parse(request.body);
            for (const auto& [name, value] : body.items()) names.push_back(name);
        }
        return names;
    }
};

using PaymentStates = community_test::StateLog<app::PaymentBloc>;

}  // namespace payment_test
