#pragma once

#include <filesystem>
#include <string>

namespace sandbox {

// The content type a served file is sent with, by its extension; unknown ones are
// application/octet-stream.
std::string contentTypeFor(const std::filesystem::path& file);

}  // namespace sandbox
