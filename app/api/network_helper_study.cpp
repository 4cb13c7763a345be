// The study-material operations: material lists by type, the two notes catalogues and the audio
// classes. Each yields the "data" of its reply envelope.
#include "app/api/network_helper.h"

#include "app/api/api_end_points.h"
#include "app/models/audio_response.h"
#include "app/models/dynamic_notes_category_response_model.h"
#include "app/models/dynamic_notes_response_model.h"
#include "app/models/notes2_categories_response.h"
#include "app/models/notes2_pdfs_by_category_response.h"
#include "app/models/study_material_response.h"

namespace app {

using Json = nlohmann::ordered_json;

// Every method passes fetch a small reader that parses the whole envelope and returns its data
// member by value, so the result outlives the temporary response. The unary plus turns each lambda
// into a function pointer, which rules out captures. The two category lists take no arguments and
// send an empty object.
QCoro::Task<std::vector<StudyMaterialData>> NetworkHelper::getStudyMaterialByType(Params params) {
    return fetch(
        ApiEndPoints::getStudyMaterialByType, std::move(params),
        +[](const Json& body) { return StudyMaterialResponse::fromJson(body).data; });
}

// The result is optional, as in getNotes2PdfsByCategory, so callers must handle none separately
// from an empty list.
QCoro::Task<std::optional<std::vector<Notes2CategoryData>>> NetworkHelper::getNotes2CategoriesList() {
    return fetch(
        ApiEndPoints::getNotes2CategoriesList, Params::object(),
        +[](const Json& body) { return Notes2CategoriesResponse::fromJson(body).data; });
}

QCoro::Task<std::optional<std::vector<Notes2Pdfdata>>> NetworkHelper::getNotes2PdfsByCategory(Params params) {
    return fetch(
        ApiEndPoints::getNotes2PdfsByCategory, std::move(params),
        +[](const Json& body) { return Notes2PdfsByCategoryResponse::fromJson(body).data; });
}

// Unlike the Notes2 lists, this one and getDynamicNotes yield a plain vector, so a caller has no
// separate "none" to test for.
QCoro::Task<std::vector<DynamicNotesCategoryDataModel>> NetworkHelper::getDynamicNotesCategories() {
    return fetch(
        ApiEndPoints::getDynamicNotesCategories, Params::object(),
        +[](const Json& body) { return DynamicNotesCategoryResponseModel::fromJson(body).data; });
}

QCoro::Task<std::vector<DynamicNotesDataModel>> NetworkHelper::getDynamicNotes(Params params) {
    return fetch(
        ApiEndPoints::getDynamicNotes, std::move(params),
        +[](const Json& body) { return DynamicNotesResponseModel::fromJson(body).data; });
}

QCoro::Task<std::vector<AudioData>> NetworkHelper::getAudio(Params params) {
    return fetch(
        ApiEndPoints::getAudio, std::move(params),
        +[](const Json& body) { return AudioResponse::fromJson(body).data; });
}

}  // namespace app
