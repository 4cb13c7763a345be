// Prints the time of one write and one read of a 500-course list in the preferences store beside
// the same bytes in a plain file, and the ratio of the two.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "bench/support/ratio_reporter.h"
#include <cstdio>
#include <map>

#include <fcntl.h>
#include <unistd.h>

#include "app/models/all_course_data.h"
#include "app/storage/local_repo.h"

namespace {

using Json = nlohmann::ordered_json;

// Every field derives from the index alone, so each call yields the same 500 courses and the store
// and the file are measured on equal data. With i % 3 == 0 marking a course as paid, indexes 0, 3,
// ... 498 give 167 paid ones.
std::vector<Json> courseObjects() {
    std::vector<Json> list;
    for (int i = 0; i < 500; ++i) {
        list.push_back(
            Json{{"id", std::to_string(1000 + i)},
                 {"course_name", "Complete preparation course " + std::to_string(i)},
                 {"course_slug", "complete-preparation-" + std::to_string(i)},
                 {"is_paid", i % 3 == 0 ? "1" : "0"},
                 {"mrp", "4999"},
                 {"price", "2999"},
                 {"validity", "365"},
                 {"cover_image", "https://cdn.example.invalid/covers/" + std::to_string(i) + ".jpg"},
                 {"description", std::string(300, 'd')},
                 {"start_date", "2026-01-01"},
                 {"end_date", "2026-12-31"},
                 {"subjects", Json::array({"Physics", "Chemistry", "Mathematics"})}});
    }
    return list;
}

// The same courses as records, as the store takes them.
std::vector<app::AllCourseData> courses() {
    std::vector<app::AllCourseData> records;
    for (const Json& course : courseObjects()) records.push_back(app::AllCourseData::fromJson(course));
    return records;
}

// The directory is created on the first call and shared by the database and the plain file. Being
// static, it is removed only after main returns, by which time the store has been closed.
QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

std::string text() { return Json(courseObjects()).dump(); }

// The records are built before the loop, so only the call into the store is timed.
void StoreWrite(benchmark::State& state) {
    const auto list = courses();
    for (auto _ : state) app::LocalRepo::setAllCourses(list);
}

// Fills the store itself first, so it doesn't depend on StoreWrite having run.
void StoreRead(benchmark::State& state) {
    app::LocalRepo::setAllCourses(courses());
    for (auto _ : state) benchmark::DoNotOptimize(app::LocalRepo::getAllCourses());
}

// The anchor: encode the same list, write it and wait for the disk, as the store does.
void FileWrite(benchmark::State& state) {
    const auto list = courseObjects();
    const QByteArray path = QFile::encodeName(folder().filePath("courses.json"));
    for (auto _ : state) {
        // Encoding sits inside the loop, so its cost counts towards the file's time.
        const std::string bytes = Json(list).dump();
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            state.SkipWithError("write");
        ::fsync(fd);
        ::close(fd);
    }
}

void FileRead(benchmark::State& state) {
    // Reads what the last FileWrite iteration left on disk, so that benchmark has to run first.
    const QByteArray path = QFile::encodeName(folder().filePath("courses.json"));
    for (auto _ : state) {
        // One read call must fetch the whole list, so it has to fit in these 1,048,576 bytes.
        std::string bytes(1 << 20, '\0');
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        const ssize_t got = ::read(fd, bytes.data(), bytes.size());
        ::close(fd);
        // A failed read returns -1, which cast directly to an unsigned size would be enormous; it
        // becomes length 0 instead.
        bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        benchmark::DoNotOptimize(Json::parse(bytes).get<std::vector<Json>>());
    }
}

// Registration order is the default run order, which puts FileWrite ahead of FileRead.
BENCHMARK(StoreWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(FileWrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(StoreRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(FileRead)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // Must precede the benchmarks, which reach the store through static calls.
    app::LocalRepo::openStore(folder().filePath("prefs.sqlite"));
    benchmark::Initialize(&argc, argv);
    bench_support::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // A command-line filter can leave a benchmark out, so a ratio is printed only when both times
    // exist and the divisor is positive. For example, 300000 ns against 200000 ns prints 1.50.
    const auto ratio = [&](const char* store, const char* file) {
        if (reporter.nsPerIteration.count(store) && reporter.nsPerIteration.count(file) &&
            reporter.nsPerIteration[file] > 0)
            std::printf("%s / %s = %.2f\n", store, file,
                        reporter.nsPerIteration[store] / reporter.nsPerIteration[file]);
    };
    std::printf("list of 500 courses, %zu bytes\n", text().size());
    ratio("StoreWrite", "FileWrite");
    ratio("StoreRead", "FileRead");
    app::LocalRepo::closeStore();
    benchmark::Shutdown();
    return 0;
}
