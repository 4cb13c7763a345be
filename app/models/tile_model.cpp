/*
 * Reads home tiles from JSON, writes them back and prints them for logs. One table drives both
 * directions, with codecs for the members that need more than a plain copy: kind, colours, numbers
 * and gradient. The gradient members depend on several keys at once, so their two codecs both go
 * through gradientForm. remoteFromJson builds on fromJson: it marks the tile and then fills ids
 * the item lacks from the configuration, by way of a table keyed on the tile's kind.
 */
#include "app/models/tile_model.h"

#include <array>

#include "app/models/json_fields.h"

namespace app {
namespace {

using json::Json;
using Colour = std::optional<std::uint32_t>;
using Real = std::optional<double>;
using Colours = std::optional<std::vector<std::uint32_t>>;

// The gradient colours of an item, and what "is_gradient" defaults to: either the two end colours
// (each unreadable one white) or the "gradients" list of ARGB integers.
struct GradientForm {
    // Absent when the item gives no usable gradient keys; present but empty when "gradients" is an
    // empty list.
    Colours colours;
    bool isGradient = false;
};

// The pair of end colours takes precedence over the "gradients" list. With just one of the two
// present, the pair is ignored and the list is tried.
GradientForm gradientForm(const Json& object) {
    const Json* start = json::member(object, "gradient_start_color");
    const Json* end = json::member(object, "gradient_end_color");
    if (start && end) {
        // Both texts are read before either is tested for emptiness, so an empty start colour does
        // not hide a mistyped end colour.
        const std::string startText = json::requireText(object, "gradient_start_color");
        const std::string endText = json::requireText(object, "gradient_end_color");
        // An empty end colour means no gradient at all; the "gradients" list is not tried as a
        // fallback.
        if (startText.empty() || endText.empty()) return {};
        constexpr std::uint32_t white = 0xFFFFFFFF;
        return {std::vector<std::uint32_t>{json::colourValue(*start).value_or(white),
                                           json::colourValue(*end).value_or(white)},
                true};
    }
    if (!json::member(object, "gradients")) return {};
    std::vector<std::uint32_t> colours;
    for (const Json& item : json::requireArray(object, "gradients")) {
        if (!item.is_number_integer()) throw JsonReadError("type error: \"gradients\" must hold integers");
        // The mask keeps the low 32 bits, so a colour sent as a signed number reads the same as
        // its unsigned form: -16777216 becomes 0xFF000000, as 4278190080 does.
        colours.push_back(static_cast<std::uint32_t>(item.get<std::int64_t>() & 0xFFFFFFFF));
    }
    // Must be worked out before the move below, which leaves the vector empty and would make the
    // answer false for every list.
    const bool any = !colours.empty();
    return {std::move(colours), any};
}

// A missing kind and an unknown one both read as mainPrimary. The unknown text is not kept, so
// writing the tile gives mainPrimary's wire text instead.
const json::Codec<TileType> kTileTypeCodec{
    [](const Json& object, std::string_view key) {
        const std::optional<std::string> wire = json::optText(object, key);
        return wire ? tileTypeFromWire(std::string_view(*wire)) : tileTypeFromWire(std::nullopt);
    },
    [](const TileType& type) { return Json(std::string(wireString(type))); }};

const json::Codec<Colour> kColourCodec{
    &json::optColour, [](const Colour& colour) { return colour ? Json(*colour) : Json(nullptr); }};

const json::Codec<Real> kNumberCodec{
    &json::optNumberOrText, [](const Real& number) { return number ? Json(*number) : Json(nullptr); }};

// Ignores the key it is given, since the colours may come from the start and end keys. They are
// written as one list, so a tile read from two end colours is stored with a two-element
// "gradients".
const json::Codec<Colours> kGradientsCodec{
    [](const Json& object, std::string_view) { return gradientForm(object).colours; },
    [](const Colours& colours) { return colours ? Json(*colours) : Json(nullptr); }};

// An explicit "is_gradient" beats the derived value: an item with false and two end colours keeps
// the colours in gradients but has isGradient false.
const json::Codec<bool> kIsGradientCodec{
    [](const Json& object, std::string_view key) {
        return json::member(object, key) ? json::requireBool(object, key) : gradientForm(object).isGradient;
    },
    &json::asJson<bool>};

// Written for the developer's and the cache's sake; an item never says it itself.
const json::Codec<std::optional<bool>> kWrittenOnlyCodec{
    [](const Json&, std::string_view) { return std::optional<bool>(); }, &json::writeOptional<bool>};

// The screen member has no row, so it is neither read nor written.
const json::Fields<TileModel> kTileModelFields{
    "tile",
    {
        {"title", &TileModel::title, json::keepsDefault},
        {"type", &TileModel::type, kTileTypeCodec},
        {"is_gradient", &TileModel::isGradient, kIsGradientCodec},
        {"background_color", &TileModel::backgroundColor, kColourCodec},
        {"position", &TileModel::position},
        {"gradients", &TileModel::gradients, kGradientsCodec},
        {"icon_path", &TileModel::iconPath, json::orFrom("image")},
        {"background_radius", &TileModel::backgroundRadius, kNumberCodec},
        {"gradient_angle", &TileModel::gradientAngle, kNumberCodec},
        {"image_color", &TileModel::imageColor, kColourCodec},
        {"stroke_color", &TileModel::strokeColor, kColourCodec},
        {"stroke_radius", &TileModel::strokeRadius, kNumberCodec},
        {"font_size", &TileModel::fontSize, kNumberCodec},
        {"text_color", &TileModel::textColor, kColourCodec},
        {"link", &TileModel::link},
        {"exam_id", &TileModel::examId},
        {"folder_id", &TileModel::folderId},
        {"remote", &TileModel::remote, kWrittenOnlyCodec},
    }};

// The configuration keys that fill a filter tile's exam and folder ids.
struct FilterKeyRow {
    TileType type;
    const char* examKey;
    // Null for kinds that take no folder id; fillFrom then leaves the field alone.
    const char* folderKey;
};
// The korvel kinds share keys in pairs four apart: korvelFilter1 and korvelFilter5 both take their
// exam id from "PAID_COURSES_FILTER_ONE_KEY". Each kind has one row.
constexpr std::array<FilterKeyRow, 16> kFilterKeyRows{{
    {TileType::folderFilter1, "FOLDER_COURSES_FILTER_ONE_KEY", "FOLDER_COURSES_FILTER_FOLDER_ONE_KEY"},
    {TileType::folderFilter2, "FOLDER_COURSES_FILTER_TWO_KEY", "FOLDER_COURSES_FILTER_FOLDER_TWO_KEY"},
    {TileType::folderFilter3, "FOLDER_COURSES_FILTER_THREE_KEY", "FOLDER_COURSES_FILTER_FOLDER_THREE_KEY"},
    {TileType::folderFilter4, "FOLDER_COURSES_FILTER_FOUR_KEY", "FOLDER_COURSES_FILTER_FOLDER_FOUR_KEY"},
    {TileType::folderFilter5, "FOLDER_COURSES_FILTER_FIVE_KEY", "FOLDER_COURSES_FILTER_FOLDER_FIVE_KEY"},
    {TileType::folderFilter6, "FOLDER_COURSES_FILTER_SIX_KEY", "FOLDER_COURSES_FILTER_FOLDER_SIX_KEY"},
    {TileType::folderFilter7, "FOLDER_COURSES_FILTER_SEVEN_KEY", "FOLDER_COURSES_FILTER_FOLDER_SEVEN_KEY"},
    {TileType::folderFilter8, "FOLDER_COURSES_FILTER_EIGHT_KEY", "FOLDER_COURSES_FILTER_FOLDER_EIGHT_KEY"},
    {TileType::korvelFilter1, "PAID_COURSES_FILTER_ONE_KEY", nullptr},
    {TileType::korvelFilter5, "PAID_COURSES_FILTER_ONE_KEY", nullptr},
    {TileType::korvelFilter2, "PAID_COURSES_FILTER_TWO_KEY", nullptr},
    {TileType::korvelFilter6, "PAID_COURSES_FILTER_TWO_KEY", nullptr},
    {TileType::korvelFilter3, "PAID_COURSES_FILTER_THREE_KEY", nullptr},
    {TileType::korvelFilter7, "PAID_COURSES_FILTER_THREE_KEY", nullptr},
    {TileType::korvelFilter4, "PAID_COURSES_FILTER_FOUR_KEY", nullptr},
    {TileType::korvelFilter8, "PAID_COURSES_FILTER_FOUR_KEY", nullptr},
}};

// The item's own value wins, even when it is an empty text, because the test is for presence.
void fillFrom(const Json& block, const char* key, std::optional<std::string>& field) {
    if (field || !key) return;
    field = json::optText(block, key);
}

QString shownText(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QStringLiteral("null");
}

}  // namespace

TileModel TileModel::fromJson(const nlohmann::ordered_json& map) { return kTileModelFields.read(map); }

TileModel TileModel::remoteFromJson(const nlohmann::ordered_json& map,
                                    const nlohmann::ordered_json* filterKeys) {
    TileModel tile = fromJson(map);
    // Set after reading because the codec for "remote" ignores what the JSON says and yields an
    // absent value.
    tile.remote = true;
    // A block that is missing or not an object is no error: the tile is returned with just the ids
    // it brought itself.
    if (!filterKeys || !filterKeys->is_object()) return tile;
    for (const FilterKeyRow& row : kFilterKeyRows) {
        if (row.type != tile.type) continue;
        fillFrom(*filterKeys, row.examKey, tile.examId);
        fillFrom(*filterKeys, row.folderKey, tile.folderId);
    }
    return tile;
}

nlohmann::ordered_json TileModel::toJson() const { return kTileModelFields.write(*this); }

QString TileModel::toString() const {
    const std::string_view wire = wireString(type);
    // Nine values go in with the first arg call and the folder id with a second, which fills the
    // lowest-numbered marker present. The background colour is padded to eight hex digits, so 255
    // shows as 0x000000ff.
    return QStringLiteral(
               "TileModel(title: %1, type: %2, remote: %3, position: %4, isGradient: %5, "
               "backgroundColor: %6, iconPath: %7, link: %8, examId: %9, folderId: %10)")
        .arg(QString::fromStdString(title),
             QString::fromLatin1(wire.data(), static_cast<qsizetype>(wire.size())),
             remote ? (*remote ? QStringLiteral("true") : QStringLiteral("false")) : QStringLiteral("null"),
             position ? QString::number(*position) : QStringLiteral("null"),
             isGradient ? QStringLiteral("true") : QStringLiteral("false"),
             backgroundColor ? QStringLiteral("0x%1").arg(*backgroundColor, 8, 16, QLatin1Char('0'))
                             : QStringLiteral("null"),
             shownText(iconPath), shownText(link), shownText(examId))
        .arg(shownText(folderId));
}

}  // namespace app
