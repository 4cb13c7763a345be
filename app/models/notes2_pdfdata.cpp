/*
 * Converts one notes PDF between JSON and its struct through a single table that ties each
 * snake_case key to its member.
 */
#include "app/models/notes2_pdfdata.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// Only "purchased_status" is read through a text-form rule, so replies that send 1 and "1" give
// equal records; the other rows rely on their member's type alone.
const json::Fields<Notes2Pdfdata> kNotes2PdfdataFields{
    "notes PDF",
    {
        {"id", &Notes2Pdfdata::id},
        {"title", &Notes2Pdfdata::title},
        {"pdf_link", &Notes2Pdfdata::pdfLink},
        {"demo_pdf", &Notes2Pdfdata::demoPdf},
        {"save_flag", &Notes2Pdfdata::saveFlag},
        {"free_status", &Notes2Pdfdata::freeStatus},
        {"mrp", &Notes2Pdfdata::mrp},
        {"price", &Notes2Pdfdata::price},
        {"image", &Notes2Pdfdata::image},
        {"price_kicker", &Notes2Pdfdata::priceKicker},
        {"validity", &Notes2Pdfdata::validity},
        {"purchased_status", &Notes2Pdfdata::purchasedStatus, json::optionalTextForm},
        {"pdf_summary_link", &Notes2Pdfdata::pdfSummaryLink},
    }};

}  // namespace

Notes2Pdfdata Notes2Pdfdata::fromJson(const nlohmann::ordered_json& map) {
    return kNotes2PdfdataFields.read(map);
}

nlohmann::ordered_json Notes2Pdfdata::toJson() const { return kNotes2PdfdataFields.write(*this); }

}  // namespace app
