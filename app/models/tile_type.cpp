/*
 * Translates tile kinds to and from their wire text and their enumerator name, using one table
 * generated from the VELMORA_TILE_TYPES list. Lookups by kind index the table directly; lookups by
 * text scan it in order.
 */
#include "app/models/tile_type.h"

namespace app {
namespace {

struct TileTypeRow {
    std::string_view name;
    std::string_view wire;
};

// #name turns the enumerator's spelling into text, so renaming an enumerator also changes what
// tileTypeName returns and tileTypeFromName accepts.
#define VELMORA_TILE_TYPE_ROW(name, wire) TileTypeRow{#name, wire},
constexpr std::array<TileTypeRow, kTileTypeCount> kTileTypeRows{VELMORA_TILE_TYPES(VELMORA_TILE_TYPE_ROW)};
#undef VELMORA_TILE_TYPE_ROW

}  // namespace

const std::array<TileType, kTileTypeCount>& allTileTypes() {
    static const std::array<TileType, kTileTypeCount> all = [] {
        std::array<TileType, kTileTypeCount> types{};
        for (int i = 0; i < kTileTypeCount; ++i)
            types[static_cast<std::size_t>(i)] = static_cast<TileType>(i);
        return types;
    }();
    return all;
}

// The value is used as an index without a range check, so it must be below kTileTypeCount.
std::string_view wireString(TileType type) { return kTileTypeRows[static_cast<std::size_t>(type)].wire; }
std::string_view tileTypeName(TileType type) { return kTileTypeRows[static_cast<std::size_t>(type)].name; }

QString toString(TileType type) {
    const std::string_view name = tileTypeName(type);
    return QStringLiteral("TileType.") +
           QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// Falls back to mainPrimary, so a caller cannot tell an unknown text from a real mainPrimary;
// tileTypeFromName returns nothing instead.
TileType tileTypeFromWire(std::optional<std::string_view> wire) {
    if (!wire) return TileType::mainPrimary;
    for (TileType type : allTileTypes())
        if (wireString(type) == *wire) return type;
    return TileType::mainPrimary;
}

std::optional<TileType> tileTypeFromName(std::string_view name) {
    for (TileType type : allTileTypes())
        if (tileTypeName(type) == name) return type;
    return std::nullopt;
}

}  // namespace app
