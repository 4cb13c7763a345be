#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

// A value of the standard message codec: null, bool, 64-bit integer, double, text, bytes, list or
// map. Maps keep their entries in insertion order, as the encoding does.
class EncodableValue {
public:
    using List = std::vector<EncodableValue>;
    using Map = std::vector<std::pair<EncodableValue, EncodableValue>>;
    using Variant = std::variant<std::monostate, bool, std::int64_t, double, QString, QByteArray, List, Map>;

    EncodableValue() = default;
    EncodableValue(std::nullptr_t) {}
    EncodableValue(bool value) : value_(value) {}
    EncodableValue(int value) : value_(std::int64_t{value}) {}
    EncodableValue(std::int64_t value) : value_(value) {}
    EncodableValue(double value) : value_(value) {}
    EncodableValue(const char* text) : value_(QString::fromUtf8(text)) {}
    EncodableValue(QString text) : value_(std::move(text)) {}
    EncodableValue(QByteArray bytes) : value_(std::move(bytes)) {}
    EncodableValue(List list) : value_(std::move(list)) {}
    EncodableValue(Map map) : value_(std::move(map)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(value_); }
    template <typename T>
    bool is() const {
        return std::holds_alternative<T>(value_);
    }
    template <typename T>
    const T* getIf() const {
        return std::get_if<T>(&value_);
    }
    template <typename T>
    const T& as() const {
        return std::get<T>(value_);
    }
    const Variant& variant() const { return value_; }

    // The value under a text key of a map; null when this is no map or the key is absent.
    const EncodableValue* find(const QString& key) const;
    // A map whose keys are all texts.
    bool isTextKeyedMap() const;

    bool operator==(const EncodableValue& other) const { return value_ == other.value_; }

private:
    Variant value_;
};

}  // namespace platform
