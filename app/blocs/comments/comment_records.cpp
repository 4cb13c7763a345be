/*
 * Converts comment and reply nodes of the database into records and back, and orders them by time.
 * Reading is strict about kinds and lenient about absence: a missing or null field stays empty,
 * while a field of the wrong kind rejects its record. readComments goes through the thread node,
 * CommonCommentData::fromFirebase reads an entry and hands its "replies" to readCommentReplies,
 * and a rejected record is skipped so that its neighbours survive. Comments come out newest first,
 * replies in index order until a caller sorts them.
 */
#include "app/blocs/comments/comment_records.h"

#include <algorithm>
#include <charconv>
#include <map>

namespace app {
namespace comment_records {

// The result tells whether the field is acceptable, not whether it was there: absent or null gives
// true and leaves `out` as it was, and a value that is no string gives false.
template <typename T>
bool readCommentText(const nlohmann::json& map, const char* name, std::optional<T>& out) {
    auto it = map.find(name);
    if (it == map.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

bool readCommentTime(const nlohmann::json& map, std::optional<std::int64_t>& out) {
    auto it = map.find("postedAt");
    if (it == map.end() || it->is_null()) return true;
    // A number stored with a fraction part, such as 5.0, is no integer here and rejects the
    // record.
    if (!it->is_number_integer()) return false;
    out = it->get<std::int64_t>();
    return true;
}

// The whole key must be a non-negative number that fits: "12" gives 12, while "", "12a", "-1" and
// an overflowing number give nothing. Leading zeros pass, so "01" gives 1.
std::optional<long long> replyIndexOf(const std::string& key) {
    long long value = 0;
    const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), value);
    if (error != std::errc() || end != key.data() + key.size() || value < 0) return std::nullopt;
    return value;
}

}  // namespace comment_records

using namespace comment_records;

std::optional<CommonCommentReply> CommonCommentReply::fromFirebase(const nlohmann::json& map) {
    if (!map.is_object()) return std::nullopt;
    CommonCommentReply reply;
    if (!readCommentTime(map, reply.postedAt) || !readCommentText(map, "userComment", reply.userComment) ||
        !readCommentText(map, "userId", reply.userId) || !readCommentText(map, "userName", reply.userName))
        return std::nullopt;
    return reply;
}

// Absent fields are written as null, so the four names are present in the output whatever the
// record holds.
nlohmann::ordered_json CommonCommentReply::toJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["postedAt"] = postedAt ? nlohmann::ordered_json(*postedAt) : nlohmann::ordered_json();
    out["userComment"] = userComment ? nlohmann::ordered_json(*userComment) : nlohmann::ordered_json();
    out["userId"] = userId ? nlohmann::ordered_json(*userId) : nlohmann::ordered_json();
    out["userName"] = userName ? nlohmann::ordered_json(*userName) : nlohmann::ordered_json();
    return out;
}

std::vector<CommonCommentReply> readCommentReplies(const nlohmann::json& node) {
    std::vector<CommonCommentReply> out;
    // Firebase hands out a node with mostly consecutive integer keys as a list, with null in the
    // gaps; fromFirebase refuses a null, so gaps drop out here.
    if (node.is_array()) {
        for (const nlohmann::json& element : node)
            if (auto reply = CommonCommentReply::fromFirebase(element)) out.push_back(std::move(*reply));
        return out;
    }
    if (!node.is_object()) return out;
    // Sorting by number is the point of this map: as text "10" comes before "2", as numbers 2
    // comes before 10. The pointers refer into `node`, which outlives them.
    std::map<long long, const nlohmann::json*> byIndex;
    // Keys that are no index are passed over. Of two keys with the same number the first met
    // stays, as emplace does not overwrite.
    for (const auto& [key, element] : node.items())
        if (auto index = replyIndexOf(key)) byIndex.emplace(*index, &element);
    for (const auto& [index, element] : byIndex)
        if (auto reply = CommonCommentReply::fromFirebase(*element)) out.push_back(std::move(*reply));
    return out;
}

std::optional<CommonCommentData> CommonCommentData::fromFirebase(const std::string& key,
                                                                 const nlohmann::json& map) {
    if (!map.is_object()) return std::nullopt;
    CommonCommentData comment;
    comment.key = key;
    if (!readCommentTime(map, comment.postedAt) ||
        !readCommentText(map, "userComment", comment.userComment) ||
        !readCommentText(map, "userId", comment.userId) ||
        !readCommentText(map, "userName", comment.userName))
        return std::nullopt;
    // No "replies" leaves the optional empty, whereas a list or map without a usable reply gives
    // an empty vector. Any other kind rejects the whole comment.
    auto replies = map.find("replies");
    if (replies != map.end() && !replies->is_null()) {
        if (!replies->is_array() && !replies->is_object()) return std::nullopt;
        comment.replies = readCommentReplies(*replies);
    }
    return comment;
}

nlohmann::ordered_json CommonCommentData::toJson() const {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["postedAt"] = postedAt ? nlohmann::ordered_json(*postedAt) : nlohmann::ordered_json();
    // Unlike the other fields, absent replies are left out instead of written as null. The key is
    // not written either, as it is the node's name and not part of its content.
    if (replies) {
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const CommonCommentReply& reply : *replies) list.push_back(reply.toJson());
        out["replies"] = std::move(list);
    }
    out["userComment"] = userComment ? nlohmann::ordered_json(*userComment) : nlohmann::ordered_json();
    out["userId"] = userId ? nlohmann::ordered_json(*userId) : nlohmann::ordered_json();
    out["userName"] = userName ? nlohmann::ordered_json(*userName) : nlohmann::ordered_json();
    return out;
}

// Works on the timed items' positions alone. With times 10, none, 30, 20 the positions are 0, 2
// and 3, the sorted values 30, 20, 10, and the result is 30, none, 20, 10.
template <typename Item>
void sortNewestFirst(std::vector<Item>& items) {
    // Those without a time keep their place; the timed ones are ordered among themselves.
    std::vector<std::size_t> timed;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].postedAt) timed.push_back(i);
    std::vector<Item> sorted;
    sorted.reserve(timed.size());
    for (std::size_t i : timed) sorted.push_back(items[i]);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Item& a, const Item& b) { return *a.postedAt > *b.postedAt; });
    for (std::size_t n = 0; n < timed.size(); ++n) items[timed[n]] = std::move(sorted[n]);
}

// The template's body is in this source file, so a type used elsewhere needs its instantiation
// here or the program will not link.
template void sortNewestFirst<CommonCommentData>(std::vector<CommonCommentData>&);
template void sortNewestFirst<CommonCommentReply>(std::vector<CommonCommentReply>&);

std::vector<CommonCommentData> readComments(const nlohmann::json& node) {
    std::vector<CommonCommentData> out;
    // A thread is a map from comment key to comment; a null node, as for a thread without
    // comments, gives an empty list.
    if (!node.is_object()) return out;
    out.reserve(node.size());
    for (const auto& [key, entry] : node.items())
        if (auto comment = CommonCommentData::fromFirebase(key, entry)) out.push_back(std::move(*comment));
    sortNewestFirst(out);
    return out;
}

}  // namespace app
