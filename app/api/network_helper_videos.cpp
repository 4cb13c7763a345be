// The video operations: details behind a verification token, the qualities of a streamed video,
// the watch reports, the view limit, timestamps and completion marks.
#include "app/api/network_helper.h"

#include <stdexcept>

#include "app/api/api_end_points.h"
#include "app/api/custom_exception.h"
#include "app/base/logging_helper.h"
#include "app/models/course_record_data.h"
#include "app/models/custom_response_model.h"
#include "app/models/json_list.h"
#include "app/models/json_read.h"
#include "app/models/log_safe_text.h"
#include "app/models/recorded_video_quality_model.h"
#include "app/models/video_restriction_response_model.h"
#include "app/models/video_shorts_response.h"
#include "app/models/video_timestamp_model.h"

namespace app {
namespace {

using Json = nlohmann::ordered_json;

// The labels of a streamed video's links, by position from the last link of the playlist.
constexpr const char* kMediaQualityLabels[] = {"Audio", "144p", "240p", "360p", "480p", "720p"};

// Cuts at each separator and keeps empty pieces, so "a#b#" gives "a", "b" and "". Text without the
// separator comes back as one piece. The separator must not be empty, since the search position
// would then never move on and the loop would not end.
std::vector<std::string> splitAll(const std::string& text, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(separator, from);
        if (at == std::string::npos) {
            parts.push_back(text.substr(from));
            return parts;
        }
        parts.push_back(text.substr(from, at - from));
        from = at + separator.size();
    }
}

}  // namespace

// Splits the playlist at "NONE" and then at "#", collects the links found and labels them by
// position counted from the end. Links a, b, c in playlist order come back as c "Audio", b "144p",
// a "240p".
std::vector<RecordedVideoQualityModel> NetworkHelper::mediaQualityLinks(const std::string& playlist) {
    std::vector<std::string> links;
    for (const std::string& part : splitAll(playlist, "NONE")) {
        for (const std::string& piece : splitAll(part, "#")) {
            // A piece gives at most one link. In "Q=1,http:ab" plus a line break, start is 4 and
            // the size 12, so 12 - 1 - 4 = 7 characters are kept: "http:ab".
            const std::size_t start = piece.find("http");
            if (start == std::string::npos) continue;
            // A link inside a line runs to the line's end, whose break is the piece's last character.
            links.push_back(start == 0 ? piece : piece.substr(start, piece.size() - 1 - start));
        }
    }
    // The labels count from the last link, so the reversal has to come before the positions are
    // looked up. The result keeps this reversed order.
    std::reverse(links.begin(), links.end());
    std::vector<RecordedVideoQualityModel> qualities;
    for (const std::string& link : links) {
        // The label follows the first place where the same link stands, so a repeated link repeats
        // its label. Reversed links x, x, y become "Audio", "Audio", "240p": the repeat still uses
        // up a position.
        const auto first = std::find(links.begin(), links.end(), link) - links.begin();
        // Six labels cover positions 0 to 5. A link first seen at position 6 or later fails the
        // whole call instead of reading past the table.
        if (first >= static_cast<std::ptrdiff_t>(std::size(kMediaQualityLabels)))
            throw std::out_of_range("more media qualities than labels");
        qualities.push_back({QString::fromUtf8(kMediaQualityLabels[first]), QString::fromStdString(link)});
    }
    return qualities;
}

// Works in two stages: the verification token is awaited first, then the request goes out with it
// as a header. The caller gets the record read from the answer's "data" object.
QCoro::Task<CourseRecordData> NetworkHelper::getVideoDetailsById(Params params,
                                                                 VerificationToken verificationToken,
                                                                 TextMap extraHeaders) {
    std::optional<QString> token;
    try {
        // The callback is optional; without one the token stays unset and the request goes out
        // without its header.
        if (verificationToken) token = co_await verificationToken();
    } catch (const std::exception& error) {
        // A failed token ends the call before any request is sent. The message is wrapped as a
        // JSON string because the exception is built from a JSON value here.
        throw CustomException(
            Json((u"Error retreiving reCaptcha value: "_qs + QString::fromUtf8(error.what())).toStdString()));
    }
    TextMap headers;
    headers.set(u"IS-IPAD"_qs, u"0"_qs);
    headers.set(u"IOS-VERSION"_qs, u"0.0"_qs);
    // An empty token is treated like none, so the header is never sent with an empty value.
    if (token && !token->isEmpty()) headers.set(u"X-Recaptcha-Token"_qs, *token);
    for (const auto& [name, value] : extraHeaders.entries) headers.set(name, value);
    const HttpAnswer answer =
        co_await exchange(ApiEndPoints::getVideoDetailsById, std::move(params), std::move(headers));
    // An answer without a body is read as JSON null, which leaves the outcome to requireObject.
    co_return CourseRecordData::fromJson(json::requireObject(answer.body.value_or(Json()), "data"));
}

QCoro::Task<std::vector<RecordedVideoQualityModel>> NetworkHelper::getMediaIDVideoQualityLinks(
    QString mediaId) {
    // The try spans the request, the reading of "data" and the labelling, so an out_of_range from
    // mediaQualityLinks is logged here too.
    try {
        Params query{{"media_id", mediaId.toStdString()}};
        const HttpAnswer answer =
            co_await exchange(ApiEndPoints::getMediaIDVideoQualityLinks, std::move(query));
        co_return mediaQualityLinks(json::requireText(answer.body.value_or(Json()), "data"));
    } catch (const std::exception& error) {
        dLog(u"Media Quality Links Error : "_qs + QString::fromStdString(withLinksHidden(error.what())));
        // A bare throw passes on the same exception with its type intact; logging does not turn a
        // failure into an empty list.
        throw;
    }
}

// The answer is dropped. A caller learns of a problem only through an exception from the exchange.
QCoro::Task<> NetworkHelper::updateVideoWatchAttempts(Params body) {
    co_await exchange(ApiEndPoints::updateVideoWatchAttempts, std::move(body));
}

QCoro::Task<CustomResponseModel> NetworkHelper::updateVideoWatchTime(Params body) {
    // Not a coroutine itself: it hands back the task of fetch, which is given the parser for the
    // body.
    return fetch(ApiEndPoints::updateVideoWatchTime, std::move(body), &CustomResponseModel::fromJson);
}

QCoro::Task<VideoRestrictionResponseModel> NetworkHelper::checkVideoRestriction(Params params) {
    return fetch(ApiEndPoints::checkVideoRestriction, std::move(params),
                 &VideoRestrictionResponseModel::fromJson);
}

QCoro::Task<std::vector<VideoTimestampModel>> NetworkHelper::getVideoTimestamp(Params params) {
    // The unary plus turns the captureless lambda into a plain function pointer, the same kind of
    // argument as the fromJson functions passed elsewhere.
    return fetch(
        ApiEndPoints::getVideoTimestamp, std::move(params),
        +[](const Json& body) { return json::requireListOf<VideoTimestampModel>(body, "data"); });
}

// The list stays optional as VideoShortsResponse read it, so callers must handle a missing list as
// well as an empty one.
QCoro::Task<std::optional<std::vector<VideoShortData>>> NetworkHelper::getVideoShorts() {
    return fetch(
        ApiEndPoints::getVideoShorts, Params{{"start", "-1"}},
        +[](const Json& body) { return VideoShortsResponse::fromJson(body).data; });
}

QCoro::Task<std::vector<std::string>> NetworkHelper::markVideoAsComplete(Params body) {
    return fetch(
        ApiEndPoints::markVideoAsComplete, std::move(body), +[](const Json& body) {
            // The object maps video ids to states. {"7": 1, "8": 0, "9": true} yields only "7",
            // since a JSON boolean is not a number. The ids keep the order of the answer.
            const Json& states = json::requireObject(body, "data");
            std::vector<std::string> ids;
            // The number 1 marks a completed video; the text "1" does not.
            for (const auto& [id, state] : states.items())
                if (state.is_number() && state == 1) ids.push_back(id);
            return ids;
        });
}

QCoro::Task<Json> NetworkHelper::getOneTimeYTConnectionToken() {
    const HttpAnswer answer = co_await exchange(ApiEndPoints::getOneTimeYTConnectionToken);
    // When optValue finds no "data", the caller receives JSON null and has to test for it.
    co_return json::optValue(answer.body.value_or(Json()), "data").value_or(Json());
}

QCoro::Task<Json> NetworkHelper::getYtconnectionStatus() {
    const HttpAnswer answer = co_await exchange(ApiEndPoints::getYtconnectionStatus);
    const Json body = answer.body.value_or(Json());
    // The two levels differ: "data" is demanded through requireObject, while an absent
    // "connection_status" becomes JSON null.
    co_return json::optValue(json::requireObject(body, "data"), "connection_status").value_or(Json());
}

QCoro::Task<Json> NetworkHelper::disconnectYtMembership() {
    const HttpAnswer answer = co_await exchange(ApiEndPoints::disconnectYtMembership);
    // The whole body is returned, not just its "data", and JSON null stands for an answer without
    // one.
    co_return answer.body.value_or(Json());
}

}  // namespace app
