/*
 * Sends frames through an FFmpeg filter graph made from the filter text in the options, or
 * straight to the handler when the text is empty or the graph could not be built. filter()
 * compares the frame's parameters and the text with those of the last set-up and calls setup()
 * only when they differ. Output comes back in the caller's own frame, one at a time, and is
 * released once the handler returns. For audio, setup() also works out the combined speed of the
 * "atempo" filters, with which filter() puts output times back on the media's timeline.
 */
#include "desktop/tessel/engine/decode/me_filter.h"

#include "desktop/tessel/engine/ffmpeg/ffmpeg_bindings.h"
#include "desktop/tessel/engine/core/ts_log.h"
#include "desktop/tessel/engine/core/ts_options.h"

extern "C" {
#include <libavfilter/avfilter.h>
#include <libavfilter/buffersink.h>
#include <libavutil/hwcontext.h>
#include <libavutil/channel_layout.h>
#include <libavutil/frame.h>
}

#include <QString>
#include <QStringList>
#include <cmath>

namespace tessel {

namespace {

// The parameters own a frames-context reference and a channel layout; both have to be released
// before the reset overwrites them.
void clearParams(AVBufferSrcParameters& params) {
    av_buffer_unref(&params.hw_frames_ctx);
    av_channel_layout_uninit(&params.ch_layout);
    params = AVBufferSrcParameters{};
}

std::string joined(const QStringList& filters) { return filters.join(QLatin1Char(',')).toStdString(); }

}  // namespace

MEFilter::MEFilter(Timebase timebase, bool isAudio, float nominalFrameRate, TSOptions* options)
    : m_timebase(timebase), m_isAudio(isAudio), m_nominalFrameRate(nominalFrameRate), m_options(options) {
    // Zero is a real format in FFmpeg, so -1 stands for none.
    m_params.format = -1;
}

MEFilter::~MEFilter() {
    freeGraph();
    clearParams(m_params);
}

// Clears the options pointer first, so that lines logged during the freeing do not reach it. The
// source and sink contexts belong to the graph and die with it, so they are only nulled.
void MEFilter::freeGraph() {
    if (m_graph) m_graph->opaque = nullptr;
    avfilter_graph_free(&m_graph);
    m_bufferSrcContext = nullptr;
    m_bufferSinkContext = nullptr;
}

void MEFilter::filter(TSOptions& options, AVFrame* inputFrame,
                      const std::function<void(AVFrame*)>& completionHandler) {
    std::string text;
    if (m_isAudio) {
        text = joined(options.audioFilters.get());
    } else {
        options.videoFilters.with([&](QStringList& filters) {
            // The filter is added to the options' list, not to a copy, so the check keeps later
            // frames from adding it again. A list with only "hflip" gives "hflip,idet".
            if (options.autoDeInterlace && !filters.contains(QStringLiteral("idet")))
                filters << QStringLiteral("idet");
            text = joined(filters);
        });
    }
    if (text.empty()) {
        completionHandler(inputFrame);
        return;
    }

    // Filters refuse channels without a layout (PCM in Matroska has none): take the usual one.
    if (m_isAudio && inputFrame->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC) {
        // Saved first, because the uninit call zeroes the channel count too.
        const int channels = inputFrame->ch_layout.nb_channels;
        av_channel_layout_uninit(&inputFrame->ch_layout);
        av_channel_layout_default(&inputFrame->ch_layout, channels);
    }
    AVBufferSrcParameters params{};
    params.format = inputFrame->format;
    params.time_base = toRational(m_timebase);
    params.width = inputFrame->width;
    params.height = inputFrame->height;
    params.sample_aspect_ratio = inputFrame->sample_aspect_ratio;
    // The rate itself (rate/1): its inverse would have a zero denominator below 1 fps.
    params.frame_rate = m_nominalFrameRate > 0 ? av_d2q(m_nominalFrameRate, 100000) : AVRational{0, 1};
    params.hw_frames_ctx = inputFrame->hw_frames_ctx ? av_buffer_ref(inputFrame->hw_frames_ctx) : nullptr;
    params.sample_rate = inputFrame->sample_rate;
    av_channel_layout_copy(&params.ch_layout, &inputFrame->ch_layout);

    if (sameFilterInput(params, m_params) && m_filters == text) {
        clearParams(params);
    } else {
        clearParams(m_params);
        // Plain assignment hands the references over to m_params, so the local copy must not be
        // cleared on this path.
        m_params = params;
        m_filters = text;
        if (!setup(text)) {
            // The same parameters and text do not try again; frames pass as they are.
            completionHandler(inputFrame);
            return;
        }
    }
    // Frames after a failed set-up end here: their parameters match, setup() is skipped and there
    // is no graph.
    if (!m_graph || !m_bufferSinkContext || m_bufferSinkContext->nb_inputs == 0 ||
        !m_bufferSinkContext->inputs[0]) {
        completionHandler(inputFrame);
        return;
    }
    // Without flags the source takes over the frame's references and leaves it empty, which is
    // what allows the loop below to receive output in it.
    if (av_buffersrc_add_frame_flags(m_bufferSrcContext, inputFrame, 0) < 0) return;
    // A negative result normally means that the graph wants more input, so a frame can go in with
    // none coming out.
    while (av_buffersink_get_frame_flags(m_bufferSinkContext, inputFrame, 0) >= 0) {
        // The graph times its frames by pts in the sink's time base; the decoder's best-effort
        // time came through unchanged, in the stream's.
        if (m_tempo != 1 && inputFrame->pts != AV_NOPTS_VALUE) {
            if (!m_tempoStarted) m_tempoStart = inputFrame->pts;
            m_tempoStarted = true;
            // Stretches the distance from the first output by the speed: at tempo 2 with a start
            // of 1000, a time of 1500 becomes 1000 + 500 * 2 = 2000. Durations grow alike, 1024
            // samples covering 2048 of the media.
            inputFrame->pts =
                m_tempoStart + std::llround(static_cast<double>(inputFrame->pts - m_tempoStart) * m_tempo);
            const AVRational base = av_buffersink_get_time_base(m_bufferSinkContext);
            if (inputFrame->sample_rate > 0 && base.num > 0)
                inputFrame->pkt_duration =
                    std::llround(inputFrame->nb_samples * m_tempo * base.den /
                                 (static_cast<double>(inputFrame->sample_rate) * base.num));
        }
        inputFrame->best_effort_timestamp = inputFrame->pts;
        completionHandler(inputFrame);
        av_frame_unref(inputFrame);
    }
}

Timebase MEFilter::timebase() const {
    if (m_graph && m_bufferSinkContext) return toTimebase(av_buffersink_get_time_base(m_bufferSinkContext));
    return m_timebase;
}

bool MEFilter::setup(const std::string& filters) {
    // Each set-up starts from a fresh graph: parsing into the old one would keep its chain.
    freeGraph();
    ++m_setupCount;
    m_graph = avfilter_graph_alloc();
    if (!m_graph) return false;
    // The FFmpeg log hook finds the options of a filter's log lines here.
    m_graph->opaque = m_options;
    AVFilterInOut* inputs = nullptr;
    AVFilterInOut* outputs = nullptr;
    // The parser returns the chain's unconnected ends: inputs takes the source, outputs feeds the
    // sink. A text without an open end on both sides is refused.
    bool ok = avfilter_graph_parse2(m_graph, filters.c_str(), &inputs, &outputs) >= 0 && inputs && outputs;
    if (ok) {
        const AVFilter* sink = avfilter_get_by_name(m_isAudio ? "abuffersink" : "buffersink");
        ok =
            sink &&
            avfilter_graph_create_filter(&m_bufferSinkContext, sink, "out", nullptr, nullptr, m_graph) >= 0 &&
            avfilter_link(outputs->filter_ctx, static_cast<unsigned>(outputs->pad_idx), m_bufferSinkContext,
                          0) >= 0;
    }
    if (ok) {
        const AVFilter* source = avfilter_get_by_name(m_isAudio ? "abuffer" : "buffer");
        // Only allocated here: initialisation checks the format and size, so the parameters have
        // to be set before it.
        m_bufferSrcContext = source ? avfilter_graph_alloc_filter(m_graph, source, "in") : nullptr;
        ok = m_bufferSrcContext && av_buffersrc_parameters_set(m_bufferSrcContext, &m_params) >= 0 &&
             avfilter_init_str(m_bufferSrcContext, nullptr) >= 0 &&
             avfilter_link(m_bufferSrcContext, 0, inputs->filter_ctx,
                           static_cast<unsigned>(inputs->pad_idx)) >= 0;
    }
    if (ok && m_params.hw_frames_ctx) {
        const auto* frames = reinterpret_cast<const AVHWFramesContext*>(m_params.hw_frames_ctx->data);
        // Hardware filters need the device the frames live on, and need it before the graph is
        // configured. The filter context owns this new reference.
        inputs->filter_ctx->hw_device_ctx = av_buffer_ref(frames->device_ref);
    }
    if (ok) ok = avfilter_graph_config(m_graph, nullptr) >= 0;
    avfilter_inout_free(&inputs);
    avfilter_inout_free(&outputs);
    if (!ok) {
        TSLog(LogLevel::warning, [&] { return "filter graph \"" + filters + "\" cannot be built"; });
        freeGraph();
    }
    m_tempo = 1;
    m_tempoStarted = false;
    if (ok && m_isAudio) {
        // Chained filters multiply: "atempo=2.0,atempo=1.5" gives 3. A value that is not a number
        // reads as 0, which the check below turns into normal speed.
        for (const QString& filter : QString::fromStdString(filters).split(QLatin1Char(',')))
            if (filter.startsWith(QLatin1String("atempo="))) m_tempo *= filter.mid(7).toDouble();
        if (m_tempo <= 0) m_tempo = 1;
    }
    return ok;
}

}  // namespace tessel
