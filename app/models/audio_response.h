/*
 * Declares the reply that holds the recorded audio classes, with its conversions from and to JSON.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/models/audio_data.h"

namespace app {

// The audio classes; all five members required.
struct AudioResponse {
    std::int64_t status = 0;
    std::string msg;
    std::vector<AudioData> data;
    std::string message;
    // Kept as its own number, not derived from the size of data.
    std::int64_t total = 0;

    static AudioResponse fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const AudioResponse&) const = default;
};

}  // namespace app
