/*
 * Derives display size, bit depth and dynamic range from the stored fields of a media format
 * description. Nothing is cached, so a changed field shows in the next call.
 */
#include "desktop/tessel/engine/demux/format_description.h"

#include "desktop/tessel/engine/core/color_keys.h"
#include "desktop/tessel/engine/core/four_cc.h"

#include <cmath>

namespace tessel {

namespace {
bool isTenBitSubtype(uint32_t subtype) {
    switch (subtype) {
        case fourCC("x420"):
        case fourCC("x422"):
        case fourCC("x444"):
        case fourCC("xf20"):
        case fourCC("xf22"):
        case fourCC("xf44"):
            return true;
        default:
            return false;
    }
}
}  // namespace

QSizeF FormatDescription::aspectRatio() const {
    if (pixelAspectRatio && pixelAspectRatio->horizontalSpacing > 0 &&
        pixelAspectRatio->verticalSpacing > 0) {
        return QSizeF(static_cast<double>(pixelAspectRatio->horizontalSpacing),
                      static_cast<double>(pixelAspectRatio->verticalSpacing));
    }
    return QSizeF(1, 1);
}

QSizeF FormatDescription::naturalSize() const {
    const QSizeF ratio = aspectRatio();
    // The width stays and the height absorbs the pixel shape: 1440x1080 with 4:3 pixels gives 1080
    // * 3 / 4 = 810, so 1440x810.
    return QSizeF(width, std::trunc(height * ratio.height() / ratio.width()));
}

int32_t FormatDescription::bitDepth() const { return isTenBitSubtype(mediaSubType) ? 10 : 8; }

DynamicRange FormatDescription::dynamicRange() const {
    // The order decides: the subtype is tested before the transfer function, so a 10-bit subtype
    // gives hdr10 whatever the transfer function says.
    if (mediaSubType == fourCC("dvhe") || mediaSubType == fourCC("dvh1")) return DynamicRange::dolbyVision;
    if (isTenBitSubtype(mediaSubType)) return DynamicRange::hdr10;
    if (transferFunction == TransferFunction::SMPTE_ST_2084_PQ) return DynamicRange::hdr10;
    if (transferFunction == TransferFunction::ITU_R_2100_HLG) return DynamicRange::hlg;
    return DynamicRange::sdr;
}

}  // namespace tessel
