/*
 * Turns character references in UTF-8 HTML text into the characters they stand for. One pass
 * copies plain bytes and, at each ampersand, tries a numeric reference or a named one, moving the
 * index past whatever was consumed. Replaced text is not read again, so "&amp;lt;" becomes "&lt;"
 * and goes no further.
 */
#include "app/ui/question/html_entities.h"

#include <array>
#include <cctype>
#include <cstdint>

namespace app::html_entities {

namespace {

// Expects a code point already filtered by numericValue. Example: 0x20AC falls in the three-byte
// range and gives E2 82 AC.
void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// What the standard reads for the numbers 0x80 to 0x9F (windows-1252); 0 keeps the number.
constexpr std::array<std::uint16_t, 32> kC1 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Example: 0x80 becomes 0x20AC through the table, while 0x81 has a 0 there and stays 0x81.
std::uint32_t numericValue(std::uint64_t value) {
    if (value == 0 || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0xFFFD;
    if (value >= 0x80 && value <= 0x9F && kC1[value - 0x80] != 0) return kC1[value - 0x80];
    return static_cast<std::uint32_t>(value);
}

// A numeric reference at `at` (just after "&#"): its length and value, or 0 when none.
std::size_t readNumeric(std::string_view html, std::size_t at, std::uint32_t& cp) {
    std::size_t i = at;
    const bool hex = i < html.size() && (html[i] == 'x' || html[i] == 'X');
    if (hex) ++i;
    const std::size_t digitsStart = i;
    std::uint64_t value = 0;
    while (i < html.size()) {
        const unsigned char c = static_cast<unsigned char>(html[i]);
        int digit = -1;
        if (std::isdigit(c))
            digit = c - '0';
        else if (hex && std::isxdigit(c))
            digit = std::tolower(c) - 'a' + 10;
        if (digit < 0) break;
        // The value stops growing once it is past 0x10FFFF, so a long run of digits cannot
        // overflow; the remaining digits are still consumed.
        if (value <= 0x10FFFF) value = value * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
        ++i;
    }
    // "&#;" and "&#x;" have no digits and are not references.
    if (i == digitsStart) return 0;
    if (i < html.size() && html[i] == ';') ++i;
    cp = numericValue(value);
    return i - at;
}

}  // namespace

std::string decode(std::string_view html) {
    std::string out;
    out.reserve(html.size());
    std::size_t i = 0;
    while (i < html.size()) {
        const char c = html[i];
        if (c != '&') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < html.size() && html[i + 1] == '#') {
            std::uint32_t cp = 0;
            if (const std::size_t length = readNumeric(html, i + 2, cp)) {
                appendUtf8(out, cp);
                // For "&#x41;" the length is 4 (x, 4, 1 and the semicolon), so the index moves 6
                // in all.
                i += 2 + length;
                continue;
            }
            out += c;
            ++i;
            continue;
        }
        // The longest known name: names run over letters and digits (the longest has 32 letters).
        std::size_t end = i + 1;
        while (end < html.size() && end - i <= 33 && std::isalnum(static_cast<unsigned char>(html[end])))
            ++end;
        bool found = false;
        if (end < html.size() && html[end] == ';') {
            // The length end - i takes in the semicolon, because names that need one are looked up
            // with it.
            if (auto text = namedReference(html.substr(i + 1, end - i))) {
                out += *text;
                i = end + 1;
                found = true;
            }
        }
        // Shorter prefixes are tried next: "&notit;" fails as a whole, then "not" matches and
        // "it;" is copied as text. After a match above, i has moved and the start value is
        // meaningless, but !found stops the loop first.
        for (std::size_t length = end - i - 1; !found && length >= 2; --length) {
            if (auto text = namedReference(html.substr(i + 1, length))) {
                out += *text;
                i += 1 + length;
                found = true;
            }
        }
        if (!found) {
            out += c;
            ++i;
        }
    }
    return out;
}

}  // namespace app::html_entities
