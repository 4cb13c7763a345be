#pragma once

#include "desktop/tessel/engine/core/edr_metadata.h"
#include "desktop/tessel/engine/core/object_queue_item.h"

#include <memory>
#include <optional>
#include <string>

namespace tessel {

class PixelBufferProtocol;

// One decoded picture on its way to the video output.
class VideoVTBFrame : public MEFrame {
public:
    VideoVTBFrame(float fps, bool isDovi) : m_fps(fps), m_isDovi(isDovi) {}

    float fps() const { return m_fps; }
    bool isDovi() const { return m_isDovi; }

    std::optional<EDRMetaData> edrMetaData;
    std::shared_ptr<PixelBufferProtocol> corePixelBuffer;

    // The HDR description for the display surface, given the picture's transfer function (none
    // without a picture): the decoder's metadata when it has it, else defaults by transfer
    // function; none for SDR.
    std::optional<HDRDisplayMetadata> edrMetadata(
        const std::optional<std::string>& pictureTransferFunction) const;

private:
    float m_fps;
    bool m_isDovi;
};

}  // namespace tessel
