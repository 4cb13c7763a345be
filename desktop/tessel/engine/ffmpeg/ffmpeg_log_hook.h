#pragma once

namespace tessel {

// Routes FFmpeg's own log lines into the engine log, once per process: each line at the engine
// level of the same value, the interlacing verdicts of filters to the option set their graph
// carries. Safe to call from any thread, any number of times.
void installFFmpegLogHook();

}  // namespace tessel
