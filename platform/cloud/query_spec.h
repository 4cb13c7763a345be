#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// What a query selects from the children of a location: an order, a range in that order and a
// limit. The default query is the whole node, its children ordered by key.
struct QuerySpec {
    enum class Order { Key, Value, Child };

    struct Bound {
        nlohmann::json value;
        std::optional<std::string> key;  // tie-break among children whose order value equals `value`
        bool operator==(const Bound&) const = default;
    };

    Order order = Order::Key;
    bool orderSet = false;
    std::string childPath;  // for Order::Child, "a/b" allowed
    std::optional<Bound> start;
    std::optional<Bound> end;
    std::optional<int> limitFirst;
    std::optional<int> limitLast;

    bool operator==(const QuerySpec&) const = default;

    bool isDefault() const { return !orderSet && !start && !end && !hasLimit(); }
    bool hasLimit() const { return limitFirst.has_value() || limitLast.has_value(); }
    bool hasFilter() const { return start.has_value() || end.has_value(); }

    // The value a child is ordered by (null when ordering by key).
    nlohmann::json orderValue(const nlohmann::json& child) const;
    // Negative, zero or positive as child (keyA, orderValueA) sorts before, with or after B.
    int compare(const std::string& keyA, const nlohmann::json& valueA, const std::string& keyB,
                const nlohmann::json& valueB) const;
    bool inRange(const std::string& key, const nlohmann::json& orderValue) const;

    // The REST protocol's query parameters ("orderBy", "startAt", ...), values JSON-encoded; and
    // the query those parameters describe (tie-break keys are not part of the protocol).
    std::vector<std::pair<QString, QString>> restParameters() const;
    static QuerySpec fromRestParameters(const std::vector<std::pair<QString, QString>>& parameters);

    // The database's total orders: keys that read as 32-bit integers first, by number, then the
    // rest by text; values null < false < true < numbers < texts < objects, ties broken by key.
    static int compareKeys(const std::string& a, const std::string& b);
    static int compareValues(const nlohmann::json& a, const nlohmann::json& b);
};

}  // namespace platform
