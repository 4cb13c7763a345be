/*
 * Converts one blog post between JSON and its struct, with a single table behind both fromJson and
 * toJson.
 */
#include "app/models/blog_data.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// The members are raw JSON values, so their kind survives: an enable of 1 and one of "1" stay
// different and compare unequal. Code that uses a member must check its kind first.
const json::Fields<BlogData> kBlogDataFields{"blog data",
                                             {
                                                 {"id", &BlogData::id},
                                                 {"title", &BlogData::title},
                                                 {"thumbnail", &BlogData::thumbnail},
                                                 {"content_url", &BlogData::contentUrl},
                                                 {"enable", &BlogData::enable},
                                                 {"datetime", &BlogData::datetime},
                                                 {"deleted", &BlogData::deleted},
                                             }};

}  // namespace

BlogData BlogData::fromJson(const nlohmann::ordered_json& map) { return kBlogDataFields.read(map); }

nlohmann::ordered_json BlogData::toJson() const { return kBlogDataFields.write(*this); }

}  // namespace app
