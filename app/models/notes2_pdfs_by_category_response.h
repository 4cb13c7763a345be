#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/notes2_pdfdata.h"

namespace app {

// One page of a category's notes PDFs, in the envelope of the categories reply.
struct Notes2PdfsByCategoryResponse {
    std::optional<std::int64_t> status;
    std::optional<std::string> msg;
    std::optional<std::vector<Notes2Pdfdata>> data;
    std::optional<std::string> message;

    static Notes2PdfsByCategoryResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const Notes2PdfsByCategoryResponse&) const = default;
};

}  // namespace app
