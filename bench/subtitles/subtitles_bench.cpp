// Cues per second for a 10,000-cue SRT, a 10,000-cue WebVTT and a 3 MB styled ASS file (made here),
// beside FFmpeg's own demux + decode of the same files and libass's ass_read_memory. Ratios are
// printed first.
#include "desktop/tessel/subtitles/ts_subtitle.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <ctime>
#include <cstdio>

extern "C" {
#include <ass/ass.h>
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

// Generates three subtitle files and measures how fast tessel, FFmpeg and libass read them. The
// fixture keeps each file both as bytes, which tessel and libass parse, and on disk, where FFmpeg
// opens it by path. main() builds the fixture first, prints how many parts each reader found, then
// the rates per CPU-second with their ratios, and last runs the same readers under Google
// Benchmark. Each reader starts afresh on every call and returns a count.
QString timeText(int ms, char separator) {
    // The units are cut out by division and remainder: 3,723,004 ms with a comma gives
    // 01:02:03,004.
    return QString::asprintf("%02d:%02d:%02d%c%03d", ms / 3'600'000, ms / 60'000 % 60, ms / 1000 % 60,
                             separator, ms % 1000);
}

// Cues are numbered from 1, start every 2 s and last 1.5 s; the blank line at the end closes each
// one. The last of 10,000 starts at 05:33:18,000.
QByteArray makeSrt(int cues) {
    QByteArray out;
    for (int i = 0; i < cues; ++i) {
        const int start = i * 2000;
        out += QByteArray::number(i + 1) + "\n" + timeText(start, ',').toLatin1() + " --> " +
               timeText(start + 1500, ',').toLatin1() + "\nLine " + QByteArray::number(i) +
               " of the lecture\n<i>second line</i>\n\n";
    }
    return out;
}

// WebVTT needs its signature line first and a dot before the milliseconds. The settings after the
// end time give the parser work that the SRT file does not have.
QByteArray makeVtt(int cues) {
    QByteArray out = "WEBVTT\n\n";
    for (int i = 0; i < cues; ++i) {
        const int start = i * 2000;
        out += QByteArray::number(i + 1) + "\n" + timeText(start, '.').toLatin1() + " --> " +
               timeText(start + 1500, '.').toLatin1() + " align:start line:90%\nLine " +
               QByteArray::number(i) + " of the lecture\n<i>second</i> <b>line</b>\n\n";
    }
    return out;
}

// Adds lines until the size is reached, so the result can run over `bytes` by part of one line.
// The number of cues is known only afterwards and goes back through `cues`.
QByteArray makeAss(qsizetype bytes, int* cues) {
    QByteArray out =
        "[Script Info]\nScriptType: v4.00+\nPlayResX: 1920\nPlayResY: 1080\n\n[V4+ Styles]\n"
        "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, "
        "Italic, "
        "Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, "
        "MarginL, "
        "MarginR, MarginV, Encoding\n"
        "Style: Default,DejaVu "
        "Sans,20,&H00FFFFFF,&H000000FF,&H00000000,&H00000000,0,0,0,0,100,100,0,0,1,2,2,2,10,10,10,1\n"
        "Style: Sign,DejaVu "
        "Serif,30,&H0000FFFF,&H000000FF,&H00000000,&H80000000,-1,0,0,0,100,100,0,0,1,3,1,8,20,20,40,1\n"
        "\n[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n";
    int n = 0;
    while (out.size() < bytes) {
        const int start = n * 1000;
        const auto t = [](int ms) {
            // ASS times have one hour digit and hundredths of a second: 61,900 ms becomes
            // 0:01:01.90.
            return QString::asprintf("%d:%02d:%02d.%02d", ms / 3'600'000, ms / 60'000 % 60, ms / 1000 % 60,
                                     ms / 10 % 100)
                .toLatin1();
        };
        // Every third line, from the first on, uses the Sign style. The override tags in braces
        // change style in mid-text, so a reader has to split the line into several runs.
        out += "Dialogue: 0," + t(start) + "," + t(start + 900) + (n % 3 ? ",Default" : ",Sign") +
               ",,0,0,0,,{\\an8\\fs28\\c&H00FFFF&}Styled {\\b1}line{\\b0} " + QByteArray::number(n) +
               "{\\i1} with {\\3c&H0000FF&\\shad2}karaoke{\\i0}\\Nsecond {\\u1}row{\\u0}\n";
        ++n;
    }
    *cues = n;
    return out;
}

// Members are initialised in the order of declaration, and two of them depend on it: `dir` must
// exist before the paths are made, and `assCues` must come before `ass`, or its own initialiser
// would set the count from makeAss() back to 0.
struct Fixture {
    QTemporaryDir dir;
    QByteArray srt = makeSrt(10'000);
    int srtCues = 10'000;
    QByteArray vtt = makeVtt(10'000);
    int vttCues = 10'000;
    int assCues = 0;
    QByteArray ass = makeAss(3 * 1024 * 1024, &assCues);
    QString srtPath = dir.filePath(QStringLiteral("bench.srt"));
    QString vttPath = dir.filePath(QStringLiteral("bench.vtt"));
    QString assPath = dir.filePath(QStringLiteral("bench.ass"));
    Fixture() {
        // Writes the same bytes that the in-memory readers get, so all of them read equal content.
        // Each file is closed at the end of its round, before anything opens it.
        for (const auto& [path, bytes] :
             {std::pair{srtPath, srt}, std::pair{vttPath, vtt}, std::pair{assPath, ass}}) {
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
        }
    }
};

// Built on the first call and kept until the program ends, since the temporary folder is deleted
// with the object.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// The subtitle is local, so the measured time includes freeing the parts as well as parsing them.
size_t tesselParse(const QByteArray& bytes) {
    tessel::TSSubtitle subtitle;
    subtitle.parse(bytes);
    return subtitle.parts.size();
}

// FFmpeg's own way: demux the file and decode every packet to AVSubtitle.
size_t ffmpegParse(const QString& path) {
    // The null pointer tells avformat_open_input() to allocate the context. As the file is opened
    // anew on each call, the time includes reading it.
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.toUtf8().constData(), nullptr, nullptr) < 0) return 0;
    avformat_find_stream_info(format, nullptr);
    // Each of these files holds a single subtitle stream, so the first one is taken without a
    // search.
    const AVStream* stream = format->streams[0];
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    AVCodecContext* context = avcodec_alloc_context3(codec);
    avcodec_parameters_to_context(context, stream->codecpar);
    avcodec_open2(context, codec, nullptr);
    AVPacket* packet = av_packet_alloc();
    size_t decoded = 0;
    while (av_read_frame(format, packet) >= 0) {
        AVSubtitle subtitle;
        int got = 0;
        // A call can succeed without yielding a subtitle, so `got` is checked too; only then is
        // there something to count and free.
        if (avcodec_decode_subtitle2(context, &subtitle, &got, packet) >= 0 && got) {
            ++decoded;
            avsubtitle_free(&subtitle);
        }
        // av_read_frame() hands out a new reference each time, which has to be dropped before the
        // packet is used again.
        av_packet_unref(packet);
    }
    av_packet_free(&packet);
    avcodec_free_context(&context);
    avformat_close_input(&format);
    return decoded;
}

ASS_Library* assLibrary() {
    // One library serves all the calls, so its setup is paid once and is not part of each parse.
    static ASS_Library* library = [] {
        ASS_Library* l = ass_library_init();
        // Drops libass's messages, which would otherwise mix with the printed results and add
        // output time to the parse.
        ass_set_message_cb(
            l, [](int, const char*, va_list, void*) {}, nullptr);
        return l;
    }();
    return library;
}

size_t libassParse(const QByteArray& bytes) {
    QByteArray copy = bytes;  // ass_read_memory may modify its buffer
    // The assignment above only shares the bytes; the non-const data() call makes the real copy,
    // so the fixture stays unchanged. The null code page means that no character conversion takes
    // place.
    ASS_Track* track = ass_read_memory(assLibrary(), copy.data(), copy.size(), nullptr);
    // The count is read before the track is freed; a failed parse gives 0.
    const size_t events = track ? track->n_events : 0;
    if (track) ass_free_track(track);
    return events;
}

void setCues(benchmark::State& state, int cues) {
    // The library multiplies the value by the iterations and divides by the time: 10,000 cues in 5
    // iterations over 0.5 s give 100,000 cues/s. The count is that of the generated file, not what
    // the reader returned.
    state.counters["cues/s"] =
        benchmark::Counter(double(cues), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_TesselSrt(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(tesselParse(fixture().srt));
    setCues(state, fixture().srtCues);
}
void BM_FFmpegSrt(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ffmpegParse(fixture().srtPath));
    setCues(state, fixture().srtCues);
}
void BM_TesselVtt(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(tesselParse(fixture().vtt));
    setCues(state, fixture().vttCues);
}
void BM_FFmpegVtt(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ffmpegParse(fixture().vttPath));
    setCues(state, fixture().vttCues);
}
void BM_TesselAss(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(tesselParse(fixture().ass));
    setCues(state, fixture().assCues);
}
void BM_FFmpegAss(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ffmpegParse(fixture().assPath));
    setCues(state, fixture().assCues);
}
void BM_LibassAss(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(libassParse(fixture().ass));
    setCues(state, fixture().assCues);
}

BENCHMARK(BM_TesselSrt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FFmpegSrt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TesselVtt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FFmpegVtt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TesselAss)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FFmpegAss)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibassAss)->Unit(benchmark::kMillisecond);

double threadSeconds() {
    // This clock counts the calling thread only, so work that a reader handed to another thread
    // would not show.
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Each reader runs on this one thread: its CPU time, unlike the wall clock, does not count the
// time other programs of a busy machine hold the core.
template <typename F>
double cuesPerSecond(int cues, F run) {
    run();  // warm-up
    const double begin = threadSeconds();
    constexpr int kRounds = 3;
    for (int i = 0; i < kRounds; ++i) run();
    // The warm-up is not in the count: 10,000 cues over 3 rounds in 0.06 s give 500,000 per
    // second.
    return cues * kRounds / (threadSeconds() - begin);
}

}  // namespace

int main(int argc, char** argv) {
    // A platform chosen by the caller is kept; otherwise no display is needed. It has to be set
    // before the application object reads it.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // font families resolve only with a GUI application
    av_log_set_level(AV_LOG_ERROR);
    // Builds the files now, so that generating them does not fall into the first measurement.
    Fixture& f = fixture();
    std::printf("SRT: %d cues, %lld bytes; WebVTT: %d cues, %lld bytes; ASS: %d cues, %lld bytes\n",
                f.srtCues, (long long)f.srt.size(), f.vttCues, (long long)f.vtt.size(), f.assCues,
                (long long)f.ass.size());
    // A rate means little if a reader skips cues, so the counts are shown ahead of the speeds.
    std::printf(
        "parts read: tessel SRT %zu, FFmpeg SRT %zu, tessel WebVTT %zu, FFmpeg WebVTT %zu, tessel ASS %zu, "
        "FFmpeg ASS %zu, libass %zu\n",
        tesselParse(f.srt), ffmpegParse(f.srtPath), tesselParse(f.vtt), ffmpegParse(f.vttPath),
        tesselParse(f.ass), ffmpegParse(f.assPath), libassParse(f.ass));
    const double tSrt = cuesPerSecond(f.srtCues, [&] { tesselParse(f.srt); });
    const double fSrt = cuesPerSecond(f.srtCues, [&] { ffmpegParse(f.srtPath); });
    const double tVtt = cuesPerSecond(f.vttCues, [&] { tesselParse(f.vtt); });
    const double fVtt = cuesPerSecond(f.vttCues, [&] { ffmpegParse(f.vttPath); });
    const double tAss = cuesPerSecond(f.assCues, [&] { tesselParse(f.ass); });
    const double fAss = cuesPerSecond(f.assCues, [&] { ffmpegParse(f.assPath); });
    const double lAss = cuesPerSecond(f.assCues, [&] { libassParse(f.ass); });
    // These are rates, not times, so a ratio above 1 means that tessel is the faster one.
    std::printf("SRT cues per CPU-second: tessel %.0f, FFmpeg demux+decode %.0f, ratio tessel/FFmpeg %.2f\n",
                tSrt, fSrt, tSrt / fSrt);
    std::printf(
        "WebVTT cues per CPU-second: tessel %.0f, FFmpeg demux+decode %.0f, ratio tessel/FFmpeg %.2f\n", tVtt,
        fVtt, tVtt / fVtt);
    std::printf(
        "ASS cues per CPU-second: tessel %.0f, FFmpeg demux+decode %.0f, libass ass_read_memory %.0f, "
        "ratio tessel/FFmpeg %.2f, tessel/libass %.2f\n",
        tAss, fAss, lAss, tAss / fAss, tAss / lAss);
    // Runs last, so a benchmark filter on the command line limits the table but not the ratios
    // above.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
