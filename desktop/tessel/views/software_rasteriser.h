#pragma once

namespace tessel {

// Whether `renderer` (a GL_RENDERER string) names one of Mesa's software rasterisers.
bool isSoftwareRasteriser(const char* renderer);

// Whether flat video pictures are painted with the raster engine into the window's own backing
// store rather than drawn with GL. Where GL renders on the CPU, a GL view makes Qt compose its
// whole window through GL from then on: every repaint of any page of that window then costs a
// full-window composition on the rasteriser, long after the video has gone. Decided once per
// process from the renderer's name (painted also where GL does not start at all); the environment
// variable VELMORA_VIDEO_OUTPUT, "raster" or "gl", forces either. Main thread only.
bool paintsVideoWithoutGl();

}  // namespace tessel
