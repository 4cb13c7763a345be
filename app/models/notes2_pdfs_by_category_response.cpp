/*
 * Converts one page of a category's PDFs between JSON and its struct; a single table serves both
 * directions, so reading and writing use the same keys.
 */
#include "app/models/notes2_pdfs_by_category_response.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

using E = json::Envelope;
// The list is the only row marked to be left out when absent; the envelope rows carry no such mark
// here.
const json::Fields<Notes2PdfsByCategoryResponse> kNotes2PdfsByCategoryResponseFields{
    "notes PDFs of a category",
    {json::envelopeField<Notes2PdfsByCategoryResponse, E::status>(),
     json::envelopeField<Notes2PdfsByCategoryResponse, E::msg>(),
     {"data", &Notes2PdfsByCategoryResponse::data, json::omittedWhenAbsent},
     json::envelopeField<Notes2PdfsByCategoryResponse, E::message>()}};

}  // namespace

Notes2PdfsByCategoryResponse Notes2PdfsByCategoryResponse::fromJson(const nlohmann::ordered_json& map) {
    return kNotes2PdfsByCategoryResponseFields.read(map);
}

nlohmann::ordered_json Notes2PdfsByCategoryResponse::toJson() const {
    return kNotes2PdfsByCategoryResponseFields.write(*this);
}

}  // namespace app
