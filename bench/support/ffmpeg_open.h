#pragma once

#include <string>

namespace bench_support {

// The anchor of the engine's open: plain FFmpeg calls in this process open the file, read its
// stream parameters, open the video decoder (threads "auto", as the engine's) and decode until
// the first video frame; false when the file gives none.
bool ffmpegOpenToFirstFrame(const std::string& path);

}  // namespace bench_support
