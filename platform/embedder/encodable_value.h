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
    EncodableValue(bool value) : m_value(value) {}
    EncodableValue(int value) : m_value(std::int64_t{value}) {}
    EncodableValue(std::int64_t value) : m_value(value) {}
    EncodableValue(double value) : m_value(value) {}
    EncodableValue(const char* text) : m_value(QString::fromUtf8(text)) {}
    EncodableValue(QString text) : m_value(std::move(text)) {}
    EncodableValue(QByteArray bytes) : m_value(std::move(bytes)) {}
    EncodableValue(List list) : m_value(std::move(list)) {}
    EncodableValue(Map map) : m_value(std::move(map)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(m_value); }
    template <typename T>
    bool is() const {
        return std::holds_alternative<T>(m_value);
    }
    template <typename T>
    const T* getIf() const {
        return std::get_if<T>(&m_value);
    }
    template <typename T>
    const T& as() const {
        return std::get<T>(m_value);
    }
    const Variant& variant() const { return m_value; }

    // The value under a text key of a map; null when this is no map or the key is absent.
    const EncodableValue* find(const QString& key) const;
    // A map whose keys are all texts.
    bool isTextKeyedMap() const;

    bool operator==(const EncodableValue& other) const { return m_value == other.m_value; }

private:
    Variant m_value;
};

}  // namespace platform
