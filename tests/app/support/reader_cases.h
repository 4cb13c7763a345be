#pragma once

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/models/json_read_error.h"

// A reader's table of cases: each JSON input either fails to read, or reads into a record that
// holds what the case says and that its writer writes back as an equal record.
namespace testing_support {

template <typename Record>
struct ReaderCase {
    const char* what;
    nlohmann::ordered_json json;
    bool fails;
    // What the record holds; none: reading is all the case checks. (No default member initializer:
    // GCC 12 fails on one in this template.)
    std::function<bool(const Record&)> holds;
};

template <typename Record>
void expectReaderCases(const std::vector<ReaderCase<Record>>& cases) {
    for (const ReaderCase<Record>& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.fails) {
            EXPECT_THROW(Record::fromJson(c.json), app::JsonReadError);
            continue;
        }
        try {
            const Record record = Record::fromJson(c.json);
            if (c.holds) {
                EXPECT_TRUE(c.holds(record));
            }
            EXPECT_EQ(Record::fromJson(record.toJson()), record) << "what it writes reads back";
        } catch (const app::JsonReadError& error) {
            ADD_FAILURE() << "does not read: " << error.what();
        }
    }
}

}  // namespace testing_support
