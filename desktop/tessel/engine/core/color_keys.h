/*
 * Holds the texts as compile-time constants, with one namespace for each colour property. Some
 * texts occur in several groups, as `ITU_R_709_2` does for primaries, transfer function and
 * matrix, so a text alone does not tell which property it describes.
 */
#pragma once

#include <string_view>

namespace tessel {

// The colour attachment texts of pictures and format descriptions (the platform's image-buffer
// key values).
namespace ColorPrimaries {
// The views point at literals, which live as long as the program, so copies of them can be kept
// freely.
inline constexpr std::string_view ITU_R_709_2 = "ITU_R_709_2";
inline constexpr std::string_view EBU_3213 = "EBU_3213";
inline constexpr std::string_view SMPTE_C = "SMPTE_C";
inline constexpr std::string_view ITU_R_2020 = "ITU_R_2020";
inline constexpr std::string_view DCI_P3 = "DCI_P3";
// Shares its red, green and blue with `DCI_P3` and differs in the white point.
inline constexpr std::string_view P3_D65 = "P3_D65";
}  // namespace ColorPrimaries

namespace TransferFunction {
inline constexpr std::string_view ITU_R_709_2 = "ITU_R_709_2";
// Names no curve by itself: the gamma value has to come with it separately.
inline constexpr std::string_view UseGamma = "UseGamma";
inline constexpr std::string_view SMPTE_240M_1995 = "SMPTE_240M_1995";
inline constexpr std::string_view Linear = "Linear";
inline constexpr std::string_view IEC_sRGB = "IEC_sRGB";
inline constexpr std::string_view ITU_R_2020 = "ITU_R_2020";
inline constexpr std::string_view SMPTE_ST_2084_PQ = "SMPTE_ST_2084_PQ";
inline constexpr std::string_view SMPTE_ST_428_1 = "SMPTE_ST_428_1";
inline constexpr std::string_view ITU_R_2100_HLG = "ITU_R_2100_HLG";
}  // namespace TransferFunction

namespace YCbCrMatrix {
inline constexpr std::string_view ITU_R_709_2 = "ITU_R_709_2";
inline constexpr std::string_view ITU_R_601_4 = "ITU_R_601_4";
inline constexpr std::string_view SMPTE_240M_1995 = "SMPTE_240M_1995";
inline constexpr std::string_view ITU_R_2020 = "ITU_R_2020";
}  // namespace YCbCrMatrix

namespace ChromaLocation {
// Where a chroma sample sits relative to the luma samples it covers in a subsampled picture.
inline constexpr std::string_view Left = "Left";
inline constexpr std::string_view Center = "Center";
inline constexpr std::string_view TopLeft = "TopLeft";
inline constexpr std::string_view Top = "Top";
inline constexpr std::string_view BottomLeft = "BottomLeft";
inline constexpr std::string_view Bottom = "Bottom";
}  // namespace ChromaLocation

}  // namespace tessel
