#pragma once

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace app {

// One record's fixture, read and written back. Nested records (list entries, "data", "user",
// "app") go through their own tables on the way, so every record is in here at least once.
struct RoundTripCase {
    using Json = nlohmann::ordered_json;

    const char* record;
    const char* fixture;
    // What the writer gives when it is not the fixture itself (members the record drops or
    // converts).
    const char* written = nullptr;
    // Whether the written form reads back as the same record (false where reading needs members
    // the record does not keep).
    bool readsBack = true;
    // Filled in by roundTripCase: written form, and whether it reads back to the fixture's record.
    std::function<std::string(const Json&)> write = {};
    std::function<bool(const Json&, const Json&)> sameRecord = {};
};

template <typename T>
RoundTripCase roundTripCase(RoundTripCase c) {
    using Json = RoundTripCase::Json;
    c.write = [](const Json& in) { return T::fromJson(in).toJson().dump(); };
    c.sameRecord = [](const Json& a, const Json& b) { return T::fromJson(a) == T::fromJson(b); };
    return c;
}

// Every record with its fixture (record_round_trip_test.cpp); the record readers' fuzz target
// feeds its inputs to each of them.
const std::vector<RoundTripCase>& roundTripCases();

}  // namespace app
