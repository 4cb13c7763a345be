#pragma once

#include <memory>
#include <utility>

namespace tessel {

// One value fixed when the box is made; holders share it through std::shared_ptr<Box<T>>.
template <typename T>
class Box {
public:
    explicit Box(T value) : value(std::move(value)) {}
    const T value;
};

template <typename T>
std::shared_ptr<Box<T>> makeBox(T value) {
    return std::make_shared<Box<T>>(std::move(value));
}

}  // namespace tessel
