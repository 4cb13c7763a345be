/*
 * Builds the JSON a test feeds to the app's parsers or serves as a reply. The record builders fill
 * in a complete, valid record around an id, and a test then overwrites the keys it is about. The
 * reply builders wrap lists of such records in the shape the server uses.
 */
#pragma once

#include <string>

#include <nlohmann/json.hpp>

// Records as the test catalogue's server sends them, for the catalogue's tests.
namespace test_catalogue_test {

using Json = nlohmann::ordered_json;

// A series with every key the record has; the counts and price as given.
inline Json series(const std::string& id, const std::string& price = "499", const std::string& tests = "3",
                   const std::string& pdfs = "0", const std::string& isPaid = "0",
                   const std::string& offer = "299") {
    // The free and paid counts stay at 1 and 2 whatever `tests` says, so they add up to the total
    // only for its default of 3.
    return {{"id", id},
            {"title", "Series " + id},
            {"testseries_slug", "slug-" + id},
            {"exam", "1"},
            {"examname", "SSC"},
            {"logo", ""},
            {"price", price},
            {"offer_price", offer},
            {"feature_1", "Mocks"},
            {"feature_2", ""},
            {"feature_3", "Ranks"},
            {"totaltesttitle", tests},
            {"is_paid", isPaid},
            {"freetest", "1"},
            {"paidtest", "2"},
            {"totaltestpdf", pdfs},
            {"freetestpdf", "0"},
            {"paidtestpdf", "0"},
            {"offline_test", "0"},
            {"validity", "365"},
            {"price_kicker", "Offer"},
            {"bharat_emi_price", ""}};
}

inline Json seriesReply(const Json& list) {
    // The total is the length of the list passed in, so `list` has to be a JSON array: two series
    // give 2.
    return {{"status", 200}, {"message", "ok"}, {"msg", ""}, {"total", list.size()}, {"data", list}};
}

inline Json subject(const std::string& id, const std::string& name = "Subject") {
    // The paid flag is a number here, while a series carries it as a string.
    return {{"subjectid", id},
            {"subject_name", name},
            {"subject_logo", ""},
            {"sortingparam", "1"},
            {"is_paid", 0}};
}

// An objective test open from 2026 to 2099, not attempted.
inline Json test(const std::string& id, const std::string& seriesId = "901") {
    // The flags mix strings and booleans, and the dates have a space between day and time.
    return {{"id", id},
            {"title", "Test " + id},
            {"test_series_id", seriesId},
            {"free_flag", "1"},
            {"time", "30"},
            {"questions", "10"},
            {"marks", "40"},
            {"is_completed", false},
            {"is_test_attempted", false},
            {"attempt_enabled", "1"},
            {"date_time", "2026-01-01 09:00:00"},
            {"enddatetime", "2099-12-31 23:00:00"},
            {"test_questions_url", "https://cdn.example/q.json"},
            {"password", ""}};
}

inline Json titlesReply(const Json& tests, const Json& pdfs = Json::array(),
                        const Json& subjective = Json::array()) {
    // The three lists sit beside the status, not under a data key. One left out is sent as an
    // empty array, since a default Json would be null.
    return {{"status", 200},
            {"test_titles", tests},
            {"test_pdf", pdfs},
            {"test_subjective", subjective},
            {"message", "ok"}};
}

}  // namespace test_catalogue_test
