/*
 * Follows a log record from the gate that decides whether it is made at all down to the text the
 * sinks write. The fixture swaps a recording sink into the process-wide options, so what a test
 * logs through TSLog lands in memory, and it puts the former sink and the warning level back
 * afterwards. Because that state is shared by the whole process, no other test may log or change
 * the level while one of these runs. The tests without the fixture check the level tables and call
 * the two real sinks directly.
 */
#include "desktop/tessel/engine/core/file_log.h"
#include "desktop/tessel/engine/core/os_log.h"
#include "desktop/tessel/engine/core/tessel_error.h"
#include "desktop/tessel/engine/core/ts_log.h"
#include "desktop/tessel/engine/core/ts_options.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

using namespace tessel;

namespace {

struct Record {
    LogLevel level;
    std::string message, file, function;
    unsigned line;
};

// Holds a lock while it stores a record, because one test logs from four threads at once. The
// tests read the records without the lock, which is sound only once the logging threads have been
// joined.
class RecordingLog : public LogHandler {
public:
    void log(LogLevel level, std::string_view message, std::string_view file, std::string_view function,
             unsigned line) override {
        std::lock_guard lock(mutex);
        // The views are copied into strings, as a view does not own its text and the records are
        // read after the logging call has returned.
        records.push_back({level, std::string(message), std::string(file), std::string(function), line});
    }
    std::mutex mutex;
    std::vector<Record> records;
};

// Runs from the most to the least severe level. The helper that collects the passing levels keeps
// this order, so expected lists must be written in it too.
const LogLevel kAllLevels[] = {LogLevel::panic, LogLevel::fatal,   LogLevel::error, LogLevel::warning,
                               LogLevel::info,  LogLevel::verbose, LogLevel::debug, LogLevel::trace};

// Installs a recording sink and restores the default gate and sink afterwards.
class EngineLog : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be read before the recorder goes in, or TearDown would put the recorder back
        // instead of the former sink.
        previous = TSOptions::global().logger();
        TSOptions::global().setLogger(sink);
    }
    void TearDown() override {
        TSOptions::global().setLogger(previous);
        TSOptions::global().setLogLevel(LogLevel::warning);
    }
    // The levels whose records reach the sink, and whether each message callback ran.
    std::vector<LogLevel> passing() {
        std::vector<LogLevel> passed;
        for (LogLevel level : kAllLevels) {
            bool evaluated = false;
            // The message is a callback, so a closed gate is seen to skip building the text as
            // well as dropping the record.
            TSLog(level, [&] {
                evaluated = true;
                return "m";
            });
            if (evaluated) passed.push_back(level);
        }
        // Compares two separate traces of the same calls, so the sink has to be empty on entry;
        // the clear below prepares it for the next call.
        EXPECT_EQ(sink->records.size(), passed.size())
            << "a callback ran without its record reaching the sink";
        sink->records.clear();
        return passed;
    }

    std::shared_ptr<RecordingLog> sink = std::make_shared<RecordingLog>();
    std::shared_ptr<LogHandler> previous;
};

}  // namespace

TEST_F(EngineLog, GatePassesLevelsUpToTheCurrentOne) {
    EXPECT_EQ(TSOptions::global().logLevel(), LogLevel::warning);
    EXPECT_EQ(passing(),
              (std::vector<LogLevel>{LogLevel::panic, LogLevel::fatal, LogLevel::error, LogLevel::warning}));
    TSOptions::global().setLogLevel(LogLevel::trace);
    EXPECT_EQ(passing().size(), 8u);
    TSOptions::global().setLogLevel(LogLevel::panic);
    EXPECT_EQ(passing(), std::vector<LogLevel>{LogLevel::panic});
}

TEST_F(EngineLog, RecordCarriesFileNameFunctionAndLine) {
    // Has to stay directly above the TSLog call: the expected number is that of the next line, and
    // anything put between them breaks the check.
    const unsigned line = __LINE__ + 1;
    TSLog(LogLevel::error, [] { return 42; });
    // An explicit function name takes the place of the enclosing one, and a QString result becomes
    // plain text just as the integer 42 does.
    TSLog(LogLevel::warning, "sei(string:)", [] { return QStringLiteral("q"); });
    TSLog(TesselError(TesselErrorCode::codecVideoReceiveFrame));
    ASSERT_EQ(sink->records.size(), 3u);
    const Record& first = sink->records[0];
    EXPECT_EQ(first.level, LogLevel::error);
    EXPECT_EQ(first.message, "42");
    EXPECT_EQ(first.file, "logging_test.cpp");
    EXPECT_EQ(first.line, line);
    EXPECT_NE(first.function.find("RecordCarriesFileNameFunctionAndLine"), std::string::npos);
    EXPECT_EQ(sink->records[1].function, "sei(string:)");
    EXPECT_EQ(sink->records[1].message, "q");
    EXPECT_EQ(sink->records[2].level, LogLevel::error);
    EXPECT_EQ(sink->records[2].message, "avcodec can't receive video frame");
}

TEST_F(EngineLog, SinkTakesRecordsFromManyThreads) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 200; ++i) TSLog(LogLevel::error, [&] { return i; });
        });
    for (auto& thread : threads) thread.join();
    // Four threads with 200 records each make 800, so a single lost record fails the test.
    EXPECT_EQ(sink->records.size(), 800u);
}

TEST(LogLevels, RawValuesTextsAndSystemTypes) {
    // Raw values have gaps: 20 and 64 name no level and give nothing, rather than the nearest
    // level.
    EXPECT_EQ(logLevelFromRaw(20), std::nullopt);
    EXPECT_EQ(logLevelFromRaw(24), LogLevel::warning);
    EXPECT_EQ(logLevelFromRaw(64), std::nullopt);
    struct Case {
        LogLevel level;
        const char* text;
        SystemLogType type;
    };
    // Several levels share one system type, such as panic and fatal, so a level can't be recovered
    // from its type. The text of fatal is "fault", unlike its enumerator.
    const Case cases[] = {
        {LogLevel::panic, "panic", SystemLogType::fault},
        {LogLevel::fatal, "fault", SystemLogType::fault},
        {LogLevel::error, "error", SystemLogType::error},
        {LogLevel::warning, "warning", SystemLogType::debug},
        {LogLevel::info, "info", SystemLogType::info},
        {LogLevel::verbose, "verbose", SystemLogType::info},
        {LogLevel::debug, "debug", SystemLogType::info},
        {LogLevel::trace, "trace", SystemLogType::defaultType},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(description(c.level), c.text);
        EXPECT_EQ(logType(c.level), c.type);
    }
}

TEST(LogSinks, SystemLogRecordText) {
    const OSLog log("Tessel");
    EXPECT_EQ(log.format(LogLevel::fatal, "broken", "item.cpp", "open()", 12),
              "fault Tessel: item.cpp:12 open() | broken");
}

TEST(LogSinks, FileLogWritesOneTimestampedLinePerRecord) {
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    FileLog log(file);
    log.log(LogLevel::error, "no input", "item.cpp", "open()", 7);
    log.log(LogLevel::fatal, "gone", "item.cpp", "close()", 9);
    // The bytes 0xff and 0xfe never occur in UTF-8, so the record is left out as a whole.
    log.log(LogLevel::error, "\xff\xfe not text", "item.cpp", "open()", 8);  // dropped
    // A stream that was just written to needs repositioning before it may be read.
    std::rewind(file);
    char buffer[512] = {};
    const size_t read = std::fread(buffer, 1, sizeof buffer - 1, file);
    // The test closes the file while the log object still exists, so FileLog must not close it
    // again.
    std::fclose(file);
    const QStringList lines = QString::fromUtf8(buffer, static_cast<qsizetype>(read)).split('\n');
    ASSERT_EQ(lines.size(), 3);  // two records and the empty rest after the last line end
    const QRegularExpression first(
        R"(^\d\d-\d\d \d\d:\d\d:\d\d\.\d{6} error item\.cpp:7 open\(\) \| no input$)");
    EXPECT_TRUE(first.match(lines[0]).hasMatch()) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].contains(" fault item.cpp:9 close() | gone")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].isEmpty());
}
