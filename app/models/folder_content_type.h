#pragma once

#include <string>
#include <string_view>

namespace app {

// The content filters of a tabbed sub-folder page.
enum class FolderContentType { video, pdf, test };

// The text sent as the folder request's "type".
std::string_view folderContentTypeText(FolderContentType type);
// "FolderContentType." and the value's name.
std::string toString(FolderContentType type);

}  // namespace app
