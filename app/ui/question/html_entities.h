#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace app::html_entities {

// The text of a named character reference ("amp;", "lt", "NotEqualTilde;"), or none.
std::optional<std::string_view> namedReference(std::string_view name);
std::size_t namedReferenceCount();

// `html` (UTF-8) with its character references replaced as HTML5 reads them in text: named
// ones (the longest known name, legacy names also without ";") and numeric ones in decimal or
// hexadecimal, with the standard's replacements for zero, surrogates, out-of-range values and
// the C1 range. Anything that is not a reference stays as it is.
std::string decode(std::string_view html);

}  // namespace app::html_entities
