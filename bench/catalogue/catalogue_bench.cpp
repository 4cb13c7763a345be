#include <benchmark/benchmark.h>

#include "bench/support/ratio_reporter.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "app/models/all_course_data.h"
#include "app/storage/local_repo.h"
#include "platform/prefs/preferences_store.h"

namespace {

using Json = nlohmann::ordered_json;

// A course list reply's "data" of `count` courses with every key set, plans and a coupon
// inside, as a folder level or the course list receives it.
const std::string& listText(int count) {
    static std::map<int, std::string> texts;
    auto& text = texts[count];
    if (!text.empty()) return text;
    Json list = Json::array();
    for (int i = 0; i < count; ++i) {
        Json course = app::AllCourseData().toJson();
        int n = 0;
        for (auto& [key, value] : course.items())
            if (value.is_null()) value = (n++ % 3) ? std::to_string(i * 7 + n) : "https://cdn.example/" + key;
        course["book"] = Json{{"id", "7"}, {"title", "Quant"}, {"price", "300"}};
        course["study_material"] = nullptr;
        course["upsell_items"] = nullptr;
        course["pricing_plans"] = Json::parse(R"([{"id":"1","price":"499","validity":"6","mrp":"999",
            "validity_type":"month","price_without_gst":"-1"},{"id":"2","price":"799","validity":"12",
            "mrp":"1499","validity_type":"month","price_without_gst":"677"}])");
        course["installment_price"] = 250;
        course["installmentplan"] = Json::parse(R"([{"ins_no":"1","ins_price":250,"currency":"INR"}])");
        course["featured_discounts"] = Json::parse(
            R"([{"id":"3","coupon_code":"PO10","percent_off":"10","expiry_date":"2027-01-31T23:59:00.000"}])");
        course["subscription_plans"] = Json::array();
        course["currency"] = "INR";
        course["contents"] = Json::array();
        list.push_back(std::move(course));
    }
    text = list.dump();
    return text;
}

QTemporaryDir& storeFolder() {
    static QTemporaryDir dir;
    return dir;
}

// What the catalogue does with a list: read every course, write every course back and store
// the list (LocalRepo::setAllCourses).
void readWriteAndStoreCourses(benchmark::State& state) {
    const std::string& text = listText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::vector<app::AllCourseData> courses;
        for (const Json& course : Json::parse(text)) courses.push_back(app::AllCourseData::fromJson(course));
        app::LocalRepo::setAllCourses(courses);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

// The anchor: the same text parsed and dumped by the JSON library and stored as one value.
void plainParseDumpAndStore(benchmark::State& state) {
    const std::string& text = listText(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const std::string dumped = Json::parse(text).dump();
        app::LocalRepo::sharedPreferences().setString(u"ALL_COURSES"_qs, QString::fromStdString(dumped));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

BENCHMARK(readWriteAndStoreCourses)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(plainParseDumpAndStore)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

using CatalogueRatioReporter = bench_support::RatioReporter;

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    app::LocalRepo::openStore(storeFolder().filePath(u"prefs.sqlite"_qs));
    benchmark::Initialize(&argc, argv);
    CatalogueRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* count : {"100", "1000"}) {
        const auto ours = reporter.nsPerIteration.find(std::string("readWriteAndStoreCourses/") + count);
        const auto anchor = reporter.nsPerIteration.find(std::string("plainParseDumpAndStore/") + count);
        if (ours != reporter.nsPerIteration.end() && anchor != reporter.nsPerIteration.end() &&
            anchor->second > 0)
            std::printf("%s courses: read + write + store / plain parse + dump + store: %.2fx\n", count,
                        ours->second / anchor->second);
    }
    benchmark::Shutdown();
    app::LocalRepo::closeStore();
    return 0;
}
