/*
 * Maps the book record to and from JSON with a table generated from the same key list that
 * declares the struct's members.
 */
#include "app/models/book_model.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// X(demoPdf, "demo_pdf") expands to {"demo_pdf", &BookModel::demoPdf}, so a key added to the list
// gains its member and its entry together.
const json::Fields<BookModel> kBookModelFields{"book",
                                               {
#define VELMORA_RECORD_FIELD(field, key) {key, &BookModel::field},
                                                   VELMORA_BOOK_MODEL_KEYS(VELMORA_RECORD_FIELD)
#undef VELMORA_RECORD_FIELD
                                               }};

}  // namespace

BookModel BookModel::fromJson(const nlohmann::ordered_json& map) { return kBookModelFields.read(map); }

nlohmann::ordered_json BookModel::toJson() const { return kBookModelFields.write(*this); }

}  // namespace app
