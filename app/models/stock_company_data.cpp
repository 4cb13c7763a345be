/*
 * Converts a recently viewed stock company between JSON and its struct through one field table,
 * and builds a one-line text of it. All six members take the same path, with no special codec for
 * any of them.
 */
#include "app/models/stock_company_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// "deleted" and "enable" are texts like the rest, not booleans, so callers must compare their
// content. The keys serve both reading and writing; renaming one here also changes what is
// written.
const json::Fields<StockCompanyData> kStockCompanyDataFields{"stock company data",
                                                             {
                                                                 {"id", &StockCompanyData::id},
                                                                 {"link", &StockCompanyData::link},
                                                                 {"title", &StockCompanyData::title},
                                                                 {"date_time", &StockCompanyData::dateTime},
                                                                 {"deleted", &StockCompanyData::deleted},
                                                                 {"enable", &StockCompanyData::enable},
                                                             }};

}  // namespace

StockCompanyData StockCompanyData::fromJson(const nlohmann::ordered_json& map) {
    return kStockCompanyDataFields.read(map);
}

nlohmann::ordered_json StockCompanyData::toJson() const { return kStockCompanyDataFields.write(*this); }

std::string StockCompanyData::toString() const {
    // An absent member prints as null, which looks the same as a member holding the text "null",
    // so the result cannot be parsed back reliably.
    const auto text = [](const std::optional<std::string>& value) { return value.value_or("null"); };
    return "StockCompanyData(id: " + text(id) + ", link: " + text(link) + ", title: " + text(title) +
           ", dateTime: " + text(dateTime) + ", deleted: " + text(deleted) + ", enable: " + text(enable) +
           ")";
}

}  // namespace app
