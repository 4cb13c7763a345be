#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <QString>

#include <nlohmann/json.hpp>

#include "app/base/screen_target.h"
#include "app/models/tile_type.h"

namespace app {

// One home tile: its kind, caption and look, and for some kinds a link, an exam id or a folder
// id. Colours are 32-bit ARGB values.
struct TileModel {
    std::string title;
    TileType type = TileType::mainPrimary;
    bool isGradient = false;
    // The screen a built-in tile opens; never read from or written to JSON.
    std::optional<ScreenTarget> screen;
    std::optional<std::int64_t> position;
    std::optional<std::uint32_t> backgroundColor;
    std::optional<std::vector<std::uint32_t>> gradients;
    std::optional<std::string> iconPath;
    std::optional<double> backgroundRadius;
    std::optional<double> gradientAngle;
    std::optional<std::uint32_t> imageColor;
    std::optional<std::uint32_t> strokeColor;
    std::optional<double> strokeRadius;
    std::optional<double> fontSize;
    std::optional<std::uint32_t> textColor;
    std::optional<std::string> link;
    std::optional<std::string> examId;
    std::optional<std::string> folderId;
    // True on a tile read from the app-settings document; written, never read.
    std::optional<bool> remote;

    // One item of the app-settings "tiles" list; throws JsonReadError on a mistyped member or an
    // unparsable number text.
    static TileModel fromJson(const nlohmann::ordered_json& map);
    // fromJson, marked remote, with the filter tiles' exam and folder ids that the item lacks
    // taken from the server configuration's "filter_key" block (null: none is held).
    static TileModel remoteFromJson(const nlohmann::ordered_json& map,
                                    const nlohmann::ordered_json* filterKeys);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
    bool operator==(const TileModel&) const = default;
};

}  // namespace app
