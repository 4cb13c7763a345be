/*
 * Converts workshops, workshop sessions and the two list replies between ordered JSON and their
 * structs. Each struct has one table that pairs a JSON key with a member pointer. fromJson hands
 * the map to the table's read and toJson hands the struct to its write, so the two directions
 * share one set of keys. Adding a field means adding a member in the header and a row here.
 */
#include "app/models/work_shop.h"

#include "app/models/json_fields.h"
#include "app/models/work_shop_response.h"
#include "app/models/work_shop_session.h"

namespace app {
namespace work_shop_records {

// A key here is the name in the JSON, so "start_date" fills startDate and is written back from it;
// the member can be renamed freely, the key cannot. A member left out of the table would be
// neither read nor written, yet the defaulted operator== would still compare it.
const json::Fields<WorkShop> kWorkShopFields{"workshop",
                                             {
                                                 {"id", &WorkShop::id},
                                                 {"title", &WorkShop::title},
                                                 {"description", &WorkShop::description},
                                                 {"image", &WorkShop::image},
                                                 {"start_date", &WorkShop::startDate},
                                                 {"duration", &WorkShop::duration},
                                                 {"end_date", &WorkShop::endDate},
                                                 {"price", &WorkShop::price},
                                                 {"mrp", &WorkShop::mrp},
                                                 {"is_recurring", &WorkShop::isRecurring},
                                                 {"allow_payment", &WorkShop::allowPayment},
                                                 {"is_purchased", &WorkShop::isPurchased},
                                                 {"status", &WorkShop::status},
                                                 {"meeting_link", &WorkShop::meetingLink},
                                                 {"allow_join", &WorkShop::allowJoin},
                                             }};

// Sessions use "start_datetime" and "end_datetime" where a workshop uses "start_date" and
// "end_date", so rows cannot be copied between the two tables unchanged.
const json::Fields<WorkShopSession> kWorkShopSessionFields{
    "workshop session",
    {
        {"id", &WorkShopSession::id},
        {"title", &WorkShopSession::title},
        {"start_datetime", &WorkShopSession::startDatetime},
        {"end_datetime", &WorkShopSession::endDatetime},
        {"meeting_link", &WorkShopSession::meetingLink},
        {"workshop_id", &WorkShopSession::workshopId},
        {"allow_join", &WorkShopSession::allowJoin},
        {"status", &WorkShopSession::status},
    }};

// "data" is bound here to an optional vector, which lets the reply come without a list. The
// member's type makes that difference, as the row itself looks the same as the one for sessions.
const json::Fields<WorkShopResponse> kWorkShopResponseFields{"workshops",
                                                             {
                                                                 {"message", &WorkShopResponse::message},
                                                                 {"status", &WorkShopResponse::status},
                                                                 {"data", &WorkShopResponse::data},
                                                                 {"total", &WorkShopResponse::total},
                                                             }};

// Here "data" is bound to a plain vector, so there is no state for a missing list. This reply has
// no "total" row.
const json::Fields<WorkShopSessionResponse> kWorkShopSessionResponseFields{
    "workshop sessions",
    {
        {"message", &WorkShopSessionResponse::message},
        {"status", &WorkShopSessionResponse::status},
        {"data", &WorkShopSessionResponse::data},
    }};

}  // namespace work_shop_records

using namespace work_shop_records;

WorkShop WorkShop::fromJson(const nlohmann::ordered_json& map) { return kWorkShopFields.read(map); }
nlohmann::ordered_json WorkShop::toJson() const { return kWorkShopFields.write(*this); }

WorkShopSession WorkShopSession::fromJson(const nlohmann::ordered_json& map) {
    return kWorkShopSessionFields.read(map);
}
nlohmann::ordered_json WorkShopSession::toJson() const { return kWorkShopSessionFields.write(*this); }

WorkShopResponse WorkShopResponse::fromJson(const nlohmann::ordered_json& map) {
    return kWorkShopResponseFields.read(map);
}
nlohmann::ordered_json WorkShopResponse::toJson() const { return kWorkShopResponseFields.write(*this); }

WorkShopSessionResponse WorkShopSessionResponse::fromJson(const nlohmann::ordered_json& map) {
    return kWorkShopSessionResponseFields.read(map);
}
nlohmann::ordered_json WorkShopSessionResponse::toJson() const {
    return kWorkShopSessionResponseFields.write(*this);
}

}  // namespace app
