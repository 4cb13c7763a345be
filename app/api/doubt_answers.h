#pragma once

#include <qcoro/qcorotask.h>

#include <nlohmann/json.hpp>

namespace app {

class NetworkHelper;
struct AnswerVideoDetails;

// The photo-doubt service's answer videos, through its own client: the video of a chosen
// matched question, and the statistics of a viewing. They fail as every operation fails.
class DoubtAnswers {
public:
    DoubtAnswers() = delete;

    // "parent_id", "question_id" to "post/doubtnut_view_answer".
    static QCoro::Task<AnswerVideoDetails> postViewAnswer(NetworkHelper& network,
                                                          nlohmann::ordered_json fields);
    // "view_id", "engage_time", "video_time" to "post/doubtnut_update_views"; the answer is not read.
    static QCoro::Task<> postUpdateView(NetworkHelper& network, nlohmann::ordered_json fields);
};

}  // namespace app
