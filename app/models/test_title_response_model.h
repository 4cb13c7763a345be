#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/test_pdf_data.h"
#include "app/models/test_title_data.h"

namespace app {

// The tests of one series: objective tests, PDF and OMR tests, subjective tests. A list the reply
// leaves out (or sends as null) is empty, so its tab is not shown, and a missing message is empty;
// the status must be an integer, and a test that does not read fails the whole reply.
struct TestTitleResponseModel {
    std::int64_t status = 0;
    std::vector<TestTitleData> testTitles;
    std::vector<TestPDFData> testPdf;
    std::vector<TestPDFData> testSubjective;
    std::string message;

    static TestTitleResponseModel fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const TestTitleResponseModel&) const = default;
};

}  // namespace app
