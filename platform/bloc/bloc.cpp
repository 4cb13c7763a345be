/*
 * Turns C++ type information into readable names.
 */
#include "platform/bloc/bloc.h"

#include <cxxabi.h>
#include <cstdlib>

namespace platform::detail {

QString typeName(const std::type_info& type) { return typeName(std::type_index(type)); }

QString typeName(std::type_index type) {
    int status = 0;
    // The buffer comes from malloc, hence the free below, which also accepts the null left by a
    // failure.
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    QString name = QString::fromUtf8(status == 0 && demangled ? demangled : type.name());
    std::free(demangled);
    return name;
}

}  // namespace platform::detail
