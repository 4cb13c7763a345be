/*
 * Converts an answer option to and from JSON and makes copies with a changed choice. Both
 * conversions use one key table, which leaves out isTypedAnswer, so an option that is written and
 * read back has lost that flag.
 */
#include "app/models/test_paper/option.h"

#include "app/models/json_fields.h"

namespace app {
namespace {

// The choice and the option's number are required; a missing picture is none.
const json::Fields<Option> kOptionFields{"option",
                                         {
                                             {"option", &Option::option},
                                             {"option_image", &Option::optionImage, json::textFormOrEmpty},
                                             {"option_number", &Option::optionNumber, json::wholeNumber},
                                             {"optionval", &Option::optionval},
                                             {"selected", &Option::selected},
                                         }};

}  // namespace

Option Option::fromJson(const nlohmann::ordered_json& map) { return kOptionFields.read(map); }

nlohmann::ordered_json Option::toJson() const { return kOptionFields.write(*this); }

Option Option::copyWith(std::optional<bool> chosen) const {
    Option copy = *this;
    // An explicit false deselects, since the optional then holds a value; only an empty optional
    // keeps the old choice.
    copy.selected = chosen.value_or(selected);
    // Needed because the copy above carries the flag over.
    copy.isTypedAnswer = false;
    return copy;
}

}  // namespace app
