/*
 * Keeps a course list in the preferences store as one JSON text under a single key. Reading
 * reverses the writing and checks the shape on the way, so a key that was never written is told
 * apart from a value of the wrong kind.
 */
#include "app/blocs/orvallis/orvallis_local_repo_ext.h"

#include "app/models/json_list.h"
#include "app/models/json_read_error.h"
#include "app/storage/local_repo.h"
#include "app/storage/local_repo_keys.h"
#include "platform/prefs/preferences_store.h"

namespace app {
namespace {
const QString kOrvallisCoursesKey = QString::fromLatin1(LocalRepoKeys::orvallisDashboardCourses);
}  // namespace

bool OrvallisLocalRepoExt::setOrvallisDashboardCourses(const std::vector<AllCourseData>& courses) {
    const std::string text = json::listToJson(courses).dump();
    return LocalRepo::sharedPreferences().setString(kOrvallisCoursesKey, QString::fromStdString(text));
}

std::optional<std::vector<AllCourseData>> OrvallisLocalRepoExt::getOrvallisDashboardCourses() {
    platform::PreferencesStore& prefs = LocalRepo::sharedPreferences();
    if (!prefs.contains(kOrvallisCoursesKey)) return std::nullopt;
    const auto text = prefs.getString(kOrvallisCoursesKey);
    // The key is known to exist here, so getting no text is an error and not an absent list.
    if (!text) throw JsonReadError("type error: \"ORVALLIS_DASHBOARD_COURSES\" must be a text");
    // Malformed text makes the parser throw, which reaches the caller just like the type errors
    // around it.
    const nlohmann::ordered_json list = nlohmann::ordered_json::parse(text->toStdString());
    if (!list.is_array()) throw JsonReadError("type error: \"ORVALLIS_DASHBOARD_COURSES\" must be a list");
    std::vector<AllCourseData> courses;
    for (const auto& element : list) courses.push_back(AllCourseData::fromJson(element));
    // A stored empty list comes back as an empty vector inside the optional, not as nullopt.
    return courses;
}

}  // namespace app
