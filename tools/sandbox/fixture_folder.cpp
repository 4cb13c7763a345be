/*
 * Loads a folder of route files into one list. It collects the JSON files, sorts them, then parses
 * each and appends the routes that Route::fromJson makes of it. The first file that fails ends the
 * load with an exception, so no partial result is returned.
 */
#include "tools/sandbox/fixture_folder.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace sandbox {

FixtureFolder FixtureFolder::load(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    if (!fs::is_directory(folder)) {
        throw std::runtime_error("fixture folder " + folder.string() + " does not exist");
    }
    FixtureFolder result;
    const fs::path files = folder / "files";
    // canonical gives an absolute path with symbolic links resolved, so filesDir does not depend
    // on a later change of working directory.
    if (fs::is_directory(files)) result.filesDir = fs::canonical(files);

    // Only the folder's own *.json files hold routes: sub-folders keep body files and "files/".
    std::vector<fs::path> sources;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            sources.push_back(entry.path());
        }
    }
    // Directory order is arbitrary; path order makes "later wins" predictable.
    std::sort(sources.begin(), sources.end());

    for (const auto& source : sources) {
        // The path relative to the folder serves only to name the file in error messages.
        const auto name = fs::relative(source, folder).string();
        std::ifstream in(source, std::ios::binary);
        if (!in) throw std::runtime_error(name + ": cannot be read");
        nlohmann::ordered_json json;
        try {
            json = nlohmann::ordered_json::parse(in);
        } catch (const nlohmann::ordered_json::parse_error& e) {
            throw std::runtime_error(name + ": not valid JSON: " + e.what());
        }
        // Route::fromJson gets the folder but not the file's name, so the name is put in front of
        // its message here.
        try {
            auto routes = Route::fromJson(json, folder);
            result.routes.insert(result.routes.end(), std::make_move_iterator(routes.begin()),
                                 std::make_move_iterator(routes.end()));
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(name + ": " + e.what());
        }
    }
    return result;
}

}  // namespace sandbox
