/*
 * Picks the HDR description of a picture, going from its own metadata to defaults based on the
 * transfer function. The first source that applies wins, so the order of the tests sets the
 * priority.
 */
#include "desktop/tessel/engine/decode/video_vtb_frame.h"

#include "desktop/tessel/engine/core/color_keys.h"

namespace tessel {

std::optional<HDRDisplayMetadata> VideoVTBFrame::edrMetadata(
    const std::optional<std::string>& pictureTransferFunction) const {
    // Both blocks are needed; with just one of them the search goes on below.
    if (edrMetaData && edrMetaData->displayData && edrMetaData->contentData) {
        HDRDisplayMetadata metadata;
        metadata.kind = HDRDisplayMetadata::Kind::hdr10;
        metadata.displayInfo = edrMetaData->displayData->bytes();
        metadata.contentInfo = edrMetaData->contentData->bytes();
        metadata.opticalOutputScale = 10000;
        return metadata;
    }
    if (edrMetaData && edrMetaData->ambientViewingEnvironment) {
        HDRDisplayMetadata metadata;
        metadata.kind = HDRDisplayMetadata::Kind::hlg;
        metadata.ambientViewingEnvironment = edrMetaData->ambientViewingEnvironment->bytes();
        return metadata;
    }
    // An unset transfer function equals neither constant and so ends in nullopt.
    if (pictureTransferFunction == TransferFunction::SMPTE_ST_2084_PQ) {
        HDRDisplayMetadata metadata;
        metadata.kind = HDRDisplayMetadata::Kind::hdr10;
        metadata.minLuminance = 0.1f;
        metadata.maxLuminance = 1000;
        metadata.opticalOutputScale = 10000;
        return metadata;
    }
    if (pictureTransferFunction == TransferFunction::ITU_R_2100_HLG) {
        HDRDisplayMetadata metadata;
        metadata.kind = HDRDisplayMetadata::Kind::hlg;
        return metadata;
    }
    return std::nullopt;
}

}  // namespace tessel
