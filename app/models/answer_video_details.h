#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace app {

// The answer video of a matched photo doubt; every member is required.
struct AnswerVideoDetails {
    std::string view_id;
    std::string question_id;
    std::string ocr_text;
    std::int64_t is_answered = 0;
    std::int64_t is_text_answered = 0;
    std::string subject;
    std::string chapter;
    std::string class_;  // "class"
    std::string video_language;
    std::int64_t answer_id = 0;
    std::string answer_video;
    std::string video_url_prefix;
    std::string text_solution;

    static AnswerVideoDetails fromJson(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toJson() const;
    bool operator==(const AnswerVideoDetails&) const = default;
    // Where the video plays from: the prefix and the video's path as they stand, no separator.
    std::string videoAddress() const { return video_url_prefix + answer_video; }
};

}  // namespace app
