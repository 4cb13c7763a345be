#pragma once

#include <string>

namespace app {

// The kind of purchased-course list asked for; its name is what the server is sent.
enum class MyCourseType { all };

inline std::string name(MyCourseType type) {
    switch (type) {
        case MyCourseType::all:
            return "all";
    }
    return "all";
}

// "MyCourseType." and the name.
inline std::string toString(MyCourseType type) { return "MyCourseType." + name(type); }

}  // namespace app
