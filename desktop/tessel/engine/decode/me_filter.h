#pragma once

#include "desktop/tessel/engine/core/timebase.h"

#include <functional>
#include <optional>
#include <string>

extern "C" {
#include <libavfilter/buffersrc.h>
}

struct AVFilterContext;
struct AVFilterGraph;
struct AVFrame;

namespace tessel {

class TSOptions;

// Runs a stream's decoded frames through the FFmpeg filter graph the options describe (video:
// deinterlacing, interlace detection, rotation; audio: the audio filters). The graph is built
// from the first frame and built anew, from a fresh graph, when the frame parameters or the
// filter text change; frames pass unfiltered when there is nothing to do or the graph cannot be
// built. Used only on its decoder's thread.
class MEFilter {
public:
    MEFilter(Timebase timebase, bool isAudio, float nominalFrameRate, TSOptions* options);
    ~MEFilter();
    MEFilter(const MEFilter&) = delete;
    MEFilter& operator=(const MEFilter&) = delete;

    // Hands each output frame, in `inputFrame` itself, to `completionHandler`, which must be done
    // with it when it returns; zero, one or several times per input frame.
    void filter(TSOptions& options, AVFrame* inputFrame,
                const std::function<void(AVFrame*)>& completionHandler);

    // The time base of the frames handed out: the graph's output one while a graph works (a
    // deinterlacer that makes a frame of every field halves it), else the stream's.
    Timebase timebase() const;
    // How many graphs were built, and whether the current one works.
    int setupCount() const { return m_setupCount; }
    bool isFiltering() const { return m_graph != nullptr; }

private:
    bool setup(const std::string& filters);
    void freeGraph();

    AVFilterGraph* m_graph = nullptr;
    AVFilterContext* m_bufferSrcContext = nullptr;
    AVFilterContext* m_bufferSinkContext = nullptr;
    std::optional<std::string> m_filters;
    const Timebase m_timebase;
    const bool m_isAudio;
    AVBufferSrcParameters m_params{};
    const float m_nominalFrameRate;
    TSOptions* const m_options;
    int m_setupCount = 0;
    // The speed of the graph's "atempo" filters, and the first time they put out: the graph times
    // its frames as played, the engine's clocks want them as in the media.
    double m_tempo = 1;
    int64_t m_tempoStart = 0;
    bool m_tempoStarted = false;
};

}  // namespace tessel
