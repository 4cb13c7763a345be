/*
 * Orders and filters the children of a location and translates a query to and from REST
 * parameters. One order over keys and one over values carry the rest: children compare by value
 * first and key second, and the range test measures bounds with the same two orders, so sorting
 * and cutting agree. Comparison and range test expect the extracted order value of a child, not
 * the child itself.
 */
#include "platform/cloud/query_spec.h"

#include "platform/cloud/database_error.h"
#include "platform/cloud/database_path.h"
#include "platform/cloud/json_tree.h"

#include <charconv>

namespace platform {
namespace {

// Reads a key as a number only in its plain spelling, so two different keys never read as the same
// number and compare as equal.
std::optional<int64_t> integerKey(const std::string& key) {
    // Eleven characters is the length of "-2147483648", the longest 32-bit integer.
    if (key.empty() || key.size() > 11) return std::nullopt;
    // "0" and "-5" pass, while "-0", "007" and "-05" stay texts.
    if (key == "-0" || (key.size() > 1 && key[0] == '0') ||
        (key.size() > 2 && key[0] == '-' && key[1] == '0'))
        return std::nullopt;
    int64_t number = 0;
    auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), number);
    // A parse that stops early, as at the a in "12a", leaves the key a text.
    if (error != std::errc() || end != key.data() + key.size()) return std::nullopt;
    // Eleven characters fit an int64_t without overflow, so the range can be checked after
    // parsing: "2147483648" is a text.
    if (number < INT32_MIN || number > INT32_MAX) return std::nullopt;
    return number;
}

// False and true get ranks of their own, so two values of equal rank need a closer look only when
// they are numbers or texts.
int typeRank(const nlohmann::json& value) {
    if (value.is_null()) return 0;
    if (value.is_boolean()) return value.get<bool>() ? 2 : 1;
    if (value.is_number()) return 3;
    if (value.is_string()) return 4;
    return 5;
}

template <typename T>
int sign(T a, T b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

QuerySpec::Bound boundFromText(const QString& text) {
    try {
        // The bound is JSON, so a text must carry its quotes: 5 is a number and "5" in quotes a
        // text.
        return {nlohmann::json::parse(text.toStdString()), std::nullopt};
    } catch (const nlohmann::json::exception&) {
        throw DatabaseError(QStringLiteral("invalid-query"), QStringLiteral("Bad query bound %1").arg(text));
    }
}

int limitFromText(const QString& text) {
    bool ok = false;
    int limit = text.toInt(&ok);
    // The conversion also fails for a number too large for int, and zero is refused, so an
    // accepted limit is at least 1.
    if (!ok || limit <= 0)
        throw DatabaseError(QStringLiteral("invalid-query"), QStringLiteral("Bad query limit %1").arg(text));
    return limit;
}

}  // namespace

int QuerySpec::compareKeys(const std::string& a, const std::string& b) {
    auto numberA = integerKey(a);
    auto numberB = integerKey(b);
    // Numeric keys go by number, 2 before 10, though as text "10" would come first.
    if (numberA && numberB) return sign(*numberA, *numberB);
    if (numberA) return -1;
    if (numberB) return 1;
    return sign(a, b);
}

int QuerySpec::compareValues(const nlohmann::json& a, const nlohmann::json& b) {
    int rankA = typeRank(a);
    int rankB = typeRank(b);
    if (rankA != rankB) return sign(rankA, rankB);
    // Both sides become doubles, so 1 and 1.0 tie and the key decides.
    if (rankA == 3) return sign(a.get<double>(), b.get<double>());
    if (rankA == 4) return sign(a.get_ref<const std::string&>(), b.get_ref<const std::string&>());
    return 0;
}

nlohmann::json QuerySpec::orderValue(const nlohmann::json& child) const {
    switch (order) {
        case Order::Key:
            return nullptr;
        case Order::Value:
            // An object counts as null here, so such children sort first, among themselves by key.
            return child.is_object() ? nlohmann::json() : child;
        case Order::Child: {
            nlohmann::json value = JsonTree::get(child, DatabasePath::parse(childPath));
            return value.is_object() ? nlohmann::json() : value;
        }
    }
    return nullptr;
}

int QuerySpec::compare(const std::string& keyA, const nlohmann::json& valueA, const std::string& keyB,
                       const nlohmann::json& valueB) const {
    if (order != Order::Key) {
        if (int byValue = compareValues(valueA, valueB)) return byValue;
    }
    return compareKeys(keyA, keyB);
}

bool QuerySpec::inRange(const std::string& key, const nlohmann::json& value) const {
    // A bound on a key order compares keys; otherwise order values, then the optional key.
    auto side = [&](const Bound& bound) {
        if (order == Order::Key) {
            // A bound that is not a text is turned into one: the number 5 becomes "5" and then
            // compares as an integer key.
            std::string boundKey =
                bound.value.is_string() ? bound.value.get<std::string>() : bound.value.dump();
            return compareKeys(key, boundKey);
        }
        if (int byValue = compareValues(value, bound.value)) return byValue;
        // Without a key the bound takes in all children whose value equals it. With one, a start
        // at value 3 and key "b" leaves out child "a" of value 3 and keeps "b".
        return bound.key ? compareKeys(key, *bound.key) : 0;
    };
    if (start && side(*start) < 0) return false;
    if (end && side(*end) > 0) return false;
    return true;
}

std::vector<std::pair<QString, QString>> QuerySpec::restParameters() const {
    std::vector<std::pair<QString, QString>> parameters;
    if (isDefault()) return parameters;
    switch (order) {
        case Order::Key:
            parameters.emplace_back("orderBy", "\"$key\"");
            break;
        case Order::Value:
            parameters.emplace_back("orderBy", "\"$value\"");
            break;
        case Order::Child:
            // Dumping the path as JSON adds the quotes and escapes that the reading side expects.
            parameters.emplace_back("orderBy", QString::fromStdString(nlohmann::json(childPath).dump()));
            break;
    }
    auto text = [](const nlohmann::json& value) { return QString::fromStdString(value.dump()); };
    // Equal bounds without keys shrink to one parameter, which is read back as both start and end.
    if (start && end && start->value == end->value && !start->key && !end->key) {
        parameters.emplace_back("equalTo", text(start->value));
    } else {
        if (start) parameters.emplace_back("startAt", text(start->value));
        if (end) parameters.emplace_back("endAt", text(end->value));
    }
    if (limitFirst) parameters.emplace_back("limitToFirst", QString::number(*limitFirst));
    if (limitLast) parameters.emplace_back("limitToLast", QString::number(*limitLast));
    return parameters;
}

QuerySpec QuerySpec::fromRestParameters(const std::vector<std::pair<QString, QString>>& parameters) {
    QuerySpec spec;
    // Unknown names are skipped, and when a name is repeated the last one wins.
    for (const auto& [name, text] : parameters) {
        if (name == "orderBy") {
            Bound orderBy = boundFromText(text);
            if (!orderBy.value.is_string())
                throw DatabaseError(QStringLiteral("invalid-query"),
                                    QStringLiteral("orderBy must be a JSON text"));
            std::string by = orderBy.value.get<std::string>();
            spec.orderSet = true;
            if (by == "$key") {
                spec.order = Order::Key;
            } else if (by == "$value") {
                spec.order = Order::Value;
            } else {
                DatabasePath::parse(by);
                spec.order = Order::Child;
                spec.childPath = by;
            }
        } else if (name == "startAt") {
            spec.start = boundFromText(text);
        } else if (name == "endAt") {
            spec.end = boundFromText(text);
        } else if (name == "equalTo") {
            spec.start = spec.end = boundFromText(text);
        } else if (name == "limitToFirst") {
            spec.limitFirst = limitFromText(text);
        } else if (name == "limitToLast") {
            spec.limitLast = limitFromText(text);
        }
    }
    // Checked after the loop, so orderBy may come after the parameters that need it.
    if ((spec.hasFilter() || spec.hasLimit()) && !spec.orderSet)
        throw DatabaseError(
            QStringLiteral("invalid-query"),
            QStringLiteral("orderBy must be defined when other query parameters are defined"));
    return spec;
}

}  // namespace platform
