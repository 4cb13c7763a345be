#pragma once

#include <filesystem>
#include <vector>

#include "tools/sandbox/route.h"

namespace sandbox {

// One data set of the sandbox: the routes of the *.json files of a folder, in file-name order,
// and the folder's "files/" sub-folder of static files.
struct FixtureFolder {
    std::vector<Route> routes;
    std::filesystem::path filesDir;  // empty when the folder has no "files/"

    // Throws std::runtime_error naming the file and the fault.
    static FixtureFolder load(const std::filesystem::path& folder);
};

}  // namespace sandbox
