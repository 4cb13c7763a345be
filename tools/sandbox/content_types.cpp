/*
 * Picks a content type by lowercasing the file's last extension and scanning a fixed table for an
 * equal suffix, so "Clip.MP4" is looked up as ".mp4".
 */
#include "tools/sandbox/content_types.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <utility>

namespace sandbox {

std::string contentTypeFor(const std::filesystem::path& file) {
    // Suffixes are lower case and keep their dot, as extension() returns it. The count must equal
    // the number of rows: a spare row would be an empty pair, and would match files without an
    // extension.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 22> types{{
        {".json", "application/json"},
        {".txt", "text/plain; charset=utf-8"},
        {".html", "text/html; charset=utf-8"},
        {".htm", "text/html; charset=utf-8"},
        {".css", "text/css"},
        {".js", "application/javascript"},
        {".xml", "application/xml"},
        {".pdf", "application/pdf"},
        {".png", "image/png"},
        {".jpg", "image/jpeg"},
        {".jpeg", "image/jpeg"},
        {".gif", "image/gif"},
        {".webp", "image/webp"},
        {".svg", "image/svg+xml"},
        {".mp4", "video/mp4"},
        {".m3u8", "application/vnd.apple.mpegurl"},
        {".ts", "video/mp2t"},
        {".mp3", "audio/mpeg"},
        {".m4a", "audio/mp4"},
        {".vtt", "text/vtt"},
        {".srt", "application/x-subrip"},
        {".zip", "application/zip"},
    }};
    std::string ext = file.extension().string();
    // tolower is undefined for negative values, hence the unsigned char parameter.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const auto& [suffix, type] : types) {
        if (suffix == ext) return std::string(type);
    }
    return "application/octet-stream";
}

}  // namespace sandbox
