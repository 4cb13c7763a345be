#pragma once

#include <QHashFunctions>
#include <cstddef>

namespace tessel {

// The look a control is in, as a set of bits. The named states are variables, not constants: code
// may reassign them, and every comparison reads their current value. States compare by their whole
// value, so selected plus highlighted is a state of its own that never matches selected.
struct ControlState {
    unsigned rawValue = 0;

    static ControlState normal;
    static ControlState highlighted;
    static ControlState disabled;
    static ControlState selected;
    static ControlState focused;
    static ControlState application;
    static ControlState reserved;

    friend ControlState operator|(ControlState a, ControlState b) { return {a.rawValue | b.rawValue}; }
    bool operator==(const ControlState&) const = default;
    auto operator<=>(const ControlState&) const = default;
};

inline ControlState ControlState::normal{1};
inline ControlState ControlState::highlighted{2};
inline ControlState ControlState::disabled{4};
inline ControlState ControlState::selected{8};
inline ControlState ControlState::focused{16};
inline ControlState ControlState::application{32};
inline ControlState ControlState::reserved{64};

inline size_t qHash(ControlState state, size_t seed = 0) { return ::qHash(state.rawValue, seed); }

}  // namespace tessel
