#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "app/models/json_date_time.h"
#include "app/models/json_list.h"
#include "app/models/json_read.h"

// The records' one reader and writer. A record lists each of its JSON keys once, in a field table
// of (key, member, rule); reading and writing both walk that table, so the two can never disagree
// on a key. Include this in record sources only: record headers stay free of it.
namespace app::json {

// How one member type is read from its object and written back. `read` gets the whole object and
// the key, so that it decides itself what a missing, null or mistyped member means.
template <typename T>
struct Codec {
    T (*read)(const Json& object, std::string_view key);
    Json (*write)(const T& value);
};

template <typename T>
Json asJson(const T& value) {
    return Json(value);
}

template <typename T>
T readRecord(const Json& object, std::string_view key) {
    return T::fromJson(requireObject(object, key));
}
template <typename T>
Json writeRecord(const T& value) {
    return value.toJson();
}

template <typename T>
std::optional<T> readOptional(const Json& object, std::string_view key);
template <typename T>
Json writeOptional(const std::optional<T>& value);

// The codec a member gets from its type: a nested record by default (required object), and for
// the plain types the shared readers. std::optional makes any of them "absent or of its type",
// written as null when absent.
template <typename T>
inline constexpr Codec<T> codecOf{&readRecord<T>, &writeRecord<T>};
template <>
inline constexpr Codec<std::string> codecOf<std::string>{&requireText, &asJson<std::string>};
template <>
inline constexpr Codec<std::int64_t> codecOf<std::int64_t>{&requireInteger, &asJson<std::int64_t>};
template <>
inline constexpr Codec<double> codecOf<double>{&requireNumber, &asJson<double>};
template <>
inline constexpr Codec<bool> codecOf<bool>{&requireBool, &asJson<bool>};
template <>
inline constexpr Codec<QDateTime> codecOf<QDateTime>{
    &requireDateTime, [](const QDateTime& value) { return Json(dateTimeText(value)); }};
// Any value as sent; a missing member reads as null.
template <>
inline constexpr Codec<Json> codecOf<Json>{
    [](const Json& object, std::string_view key) { return optValue(object, key).value_or(Json()); },
    &asJson<Json>};
// A list kept as sent.
template <>
inline constexpr Codec<std::vector<Json>> codecOf<std::vector<Json>>{
    [](const Json& object, std::string_view key) {
        const Json& list = requireArray(object, key);
        return std::vector<Json>(list.begin(), list.end());
    },
    [](const std::vector<Json>& list) { return Json(list); }};
template <typename T>
inline constexpr Codec<std::vector<T>> codecOf<std::vector<T>>{&requireListOf<T>, &listToJson<T>};
template <typename T>
inline constexpr Codec<std::vector<std::shared_ptr<const T>>> codecOf<std::vector<std::shared_ptr<const T>>>{
    &requireSharedListOf<T>, &listToJson<T>};
template <typename T>
inline constexpr Codec<std::optional<T>> codecOf<std::optional<T>>{&readOptional<T>, &writeOptional<T>};

template <typename T>
std::optional<T> readOptional(const Json& object, std::string_view key) {
    if (!member(object, key)) return std::nullopt;
    return codecOf<T>.read(object, key);
}

template <typename T>
Json writeOptional(const std::optional<T>& value) {
    return value ? codecOf<T>.write(*value) : Json(nullptr);
}

// A record kept as optional whose key must still be there; written as null when empty.
template <typename T>
inline constexpr Codec<std::optional<T>> requiredRecord{
    [](const Json& object, std::string_view key) { return std::optional<T>(readRecord<T>(object, key)); },
    &writeOptional<T>};

// The text form of any value the server sends (see textForm), absent for missing or null.
inline constexpr Codec<std::optional<std::string>> optionalTextForm{
    [](const Json& object, std::string_view key) -> std::optional<std::string> {
        const Json* value = member(object, key);
        return value ? std::optional<std::string>(textForm(*value)) : std::nullopt;
    },
    &writeOptional<std::string>};

// The same, with the empty text for missing or null.
inline constexpr Codec<std::string> textFormOrEmpty{[](const Json& object, std::string_view key) {
                                                        const Json* value = member(object, key);
                                                        return value ? textForm(*value) : std::string();
                                                    },
                                                    &asJson<std::string>};

// Whole numbers that may come as text (" 12 " is 12): a count or rank some servers send quoted.
inline constexpr Codec<std::int64_t> wholeNumber{&requireWholeNumber, &asJson<std::int64_t>};
inline constexpr Codec<std::optional<std::int64_t>> optionalWholeNumber{&optWholeNumber,
                                                                        &writeOptional<std::int64_t>};

// What a field does besides reading and writing its member by its codec.
struct Rule {
    // A missing or null member leaves the member's initial value (an empty text, a zero, 200...).
    bool keepsDefault = false;
    // A member that is missing, null or does not read by its codec leaves the initial value too:
    // for what a screen draws without (one card's moment, a block only one card needs), so that it
    // never fails the record around it.
    bool absentWhenUnreadable = false;
    // Read, never written back.
    bool readOnly = false;
    // Left out of the written object when absent, instead of written as null.
    bool omittedWhenAbsent = false;
    // Read from this key when the field's own key is missing or null (and written under its own).
    const char* fallback = nullptr;
};

inline constexpr Rule keepsDefault{.keepsDefault = true};
inline constexpr Rule absentWhenUnreadable{.keepsDefault = true, .absentWhenUnreadable = true};
inline constexpr Rule readOnly{.readOnly = true};
inline constexpr Rule omittedWhenAbsent{.omittedWhenAbsent = true};
// The first of the field's key and `fallback` that holds a value; neither keeps the default.
constexpr Rule orFrom(const char* fallback) { return {.keepsDefault = true, .fallback = fallback}; }

// A key whose value is checked by the codec of T and then dropped.
template <typename T>
struct Checked {};
inline constexpr Checked<std::string> checkedText{};

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

// One row of a record's table. The member pointer and codec are kept type-erased, so that a table
// is one plain list and the typed code is instantiated once per member type, not once per field.
template <typename Record>
class Field {
public:
    template <typename T>
    Field(const char* key, T Record::*member, Rule rule = {}) : Field(key, member, codecOf<T>, rule) {}

    template <typename T>
    Field(const char* key, T Record::*member, const Codec<T>& codec, Rule rule = {})
        : m_key(key),
          m_rule(rule),
          m_read(&readMember<T>),
          m_write(rule.readOnly ? nullptr : &writeMember<T>),
          m_codecRead(reinterpret_cast<void (*)()>(codec.read)),
          m_codecWrite(reinterpret_cast<void (*)()>(codec.write)) {
        static_assert(sizeof(member) == sizeof(m_member));
        std::memcpy(m_member, &member, sizeof(member));
    }

    template <typename T>
    Field(const char* key, Checked<T>)
        : m_key(key), m_read(&checkValue<T>), m_codecRead(reinterpret_cast<void (*)()>(codecOf<T>.read)) {}

    void read(const Json& object, Record& record) const { m_read(*this, object, record); }
    void write(const Record& record, Json& out) const {
        if (m_write) m_write(*this, record, out);
    }

private:
    template <typename T>
    T Record::*memberAs() const {
        T Record::*member;
        std::memcpy(&member, m_member, sizeof(member));
        return member;
    }
    template <typename T>
    Codec<T> codecAs() const {
        return {reinterpret_cast<T (*)(const Json&, std::string_view)>(m_codecRead),
                reinterpret_cast<Json (*)(const T&)>(m_codecWrite)};
    }

    template <typename T>
    static void readMember(const Field& field, const Json& object, Record& record) {
        std::string_view key = field.m_key;
        if (field.m_rule.fallback && !member(object, key)) key = field.m_rule.fallback;
        if (field.m_rule.keepsDefault && !member(object, key)) return;
        if (field.m_rule.absentWhenUnreadable) {
            try {
                record.*field.memberAs<T>() = field.codecAs<T>().read(object, key);
            } catch (const JsonReadError&) {
                // Left as it was: the member reads as absent.
            }
            return;
        }
        record.*field.memberAs<T>() = field.codecAs<T>().read(object, key);
    }

    template <typename T>
    static void writeMember(const Field& field, const Record& record, Json& out) {
        const T& value = record.*field.memberAs<T>();
        if constexpr (IsOptional<T>::value) {
            if (field.m_rule.omittedWhenAbsent && !value) return;
        }
        appendMember(out, field.m_key, field.codecAs<T>().write(value));
    }

    template <typename T>
    static void checkValue(const Field& field, const Json& object, Record&) {
        field.codecAs<T>().read(object, field.m_key);
    }

    const char* m_key;
    Rule m_rule{};
    void (*m_read)(const Field&, const Json&, Record&);
    void (*m_write)(const Field&, const Record&, Json&) = nullptr;
    void (*m_codecRead)() = nullptr;
    void (*m_codecWrite)() = nullptr;
    alignas(int Record::*) unsigned char m_member[sizeof(int Record::*)]{};
};

// A record's table: reads a whole object (failing as a whole, no partial record) and writes the
// members in table order.
template <typename Record>
class Fields {
public:
    // `what` names the record in the error when the value is not an object.
    Fields(const char* what, std::initializer_list<Field<Record>> fields) : m_what(what), m_fields(fields) {}
    Fields(const char* what, std::vector<Field<Record>> fields) : m_what(what), m_fields(std::move(fields)) {}

    Record read(const Json& object) const {
        requireObjectValue(object, m_what);
        Record record;
        for (const Field<Record>& field : m_fields) field.read(object, record);
        return record;
    }

    Json write(const Record& record) const {
        Json out = Json::object();
        for (const Field<Record>& field : m_fields) field.write(record, out);
        return out;
    }

private:
    const char* m_what;
    std::vector<Field<Record>> m_fields;
};

// The members of the API's reply envelope. Each reply names the ones it has, in its own key order;
// the member of the same name holds each, and its type says how it reads ("data" a list, an
// object, a text, ...).
enum class Envelope {
    status,
    message,
    msg,
    // "msg", else "message", else the empty text.
    msgElseMessage,
    // The same members where a reply that leaves them out still reads: no screen shows them.
    messageOrEmpty,
    msgOrEmpty,
    data,
    // An absent list is an empty one.
    dataOrEmpty,
    total,
};

template <typename Reply, Envelope Member>
Field<Reply> envelopeField() {
    if constexpr (Member == Envelope::status)
        return {"status", &Reply::status};
    else if constexpr (Member == Envelope::message)
        return {"message", &Reply::message};
    else if constexpr (Member == Envelope::msg)
        return {"msg", &Reply::msg};
    else if constexpr (Member == Envelope::msgElseMessage)
        return {"msg", &Reply::msg, orFrom("message")};
    else if constexpr (Member == Envelope::messageOrEmpty)
        return {"message", &Reply::message, keepsDefault};
    else if constexpr (Member == Envelope::msgOrEmpty)
        return {"msg", &Reply::msg, keepsDefault};
    else if constexpr (Member == Envelope::data)
        return {"data", &Reply::data};
    else if constexpr (Member == Envelope::dataOrEmpty)
        return {"data", &Reply::data, keepsDefault};
    else
        return {"total", &Reply::total};
}

// The table of a reply that is the envelope alone.
template <typename Reply, Envelope... Members>
Fields<Reply> envelope(const char* what) {
    return Fields<Reply>(what, {envelopeField<Reply, Members>()...});
}

}  // namespace app::json
