/*
 * Turns a content filter into its request text, and builds the longer qualified name from that
 * text.
 */
#include "app/models/folder_content_type.h"

namespace app {

std::string_view folderContentTypeText(FolderContentType type) {
    switch (type) {
        case FolderContentType::video:
            return "video";
        case FolderContentType::pdf:
            return "pdf";
        case FolderContentType::test:
            return "test";
    }
    // Reached only by a value outside the three enumerators.
    return "video";
}

std::string toString(FolderContentType type) {
    // For example, pdf gives "FolderContentType.pdf".
    return "FolderContentType." + std::string(folderContentTypeText(type));
}

}  // namespace app
