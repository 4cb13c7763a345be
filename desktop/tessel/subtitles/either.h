#pragma once

#include <utility>
#include <variant>

namespace tessel {

// Exactly one of two values: a left one or a right one.
template <typename Left, typename Right>
class Either {
public:
    explicit Either(Left left) : m_value(std::in_place_index<0>, std::move(left)) {}
    explicit Either(Right right) : m_value(std::in_place_index<1>, std::move(right)) {}

    bool isLeft() const { return m_value.index() == 0; }
    bool isRight() const { return m_value.index() == 1; }
    const Left* left() const { return std::get_if<0>(&m_value); }
    const Right* right() const { return std::get_if<1>(&m_value); }

private:
    std::variant<Left, Right> m_value;
};

}  // namespace tessel
