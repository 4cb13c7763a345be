/*
 * Converts one feed post between JSON and its struct; a single table holds the keys for reading
 * and writing alike.
 */
#include "app/models/feed_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// Only "description" has keepsDefault, so a post without a body still reads, with "" in its place,
// while the other rows need their keys. "added_on" is the one row that becomes a QDateTime.
// "sortingparam" stays text, so ordering posts by it directly compares characters, not numbers:
// "10" comes before "9".
const json::Fields<FeedData> kFeedDataFields{"feed data",
                                             {
                                                 {"id", &FeedData::id},
                                                 {"course_id", &FeedData::courseId},
                                                 {"sortingparam", &FeedData::sortingparam},
                                                 {"title", &FeedData::title},
                                                 {"language", &FeedData::language},
                                                 {"image_url", &FeedData::imageUrl},
                                                 {"item_type", &FeedData::itemType},
                                                 {"item_id", &FeedData::itemId},
                                                 {"url", &FeedData::url},
                                                 {"added_on", &FeedData::addedOn},
                                                 {"video_url", &FeedData::videoUrl},
                                                 {"description", &FeedData::description, json::keepsDefault},
                                             }};

}  // namespace

FeedData FeedData::fromJson(const nlohmann::ordered_json& map) { return kFeedDataFields.read(map); }

// A post read without a description holds "", so from here on it looks the same as one whose
// description was empty.
nlohmann::ordered_json FeedData::toJson() const { return kFeedDataFields.write(*this); }

}  // namespace app
