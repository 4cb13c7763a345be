/*
 * Turns a RequestType into the text of its qualified name.
 */
#include "app/api/request_type.h"

namespace app {

QString requestTypeText(RequestType type) {
    switch (type) {
        case RequestType::GET:
            return u"RequestType.GET"_qs;
        case RequestType::GET_RAW:
            return u"RequestType.GET_RAW"_qs;
        case RequestType::POST:
            return u"RequestType.POST"_qs;
        case RequestType::POST_RAW:
            return u"RequestType.POST_RAW"_qs;
        case RequestType::PUT:
            return u"RequestType.PUT"_qs;
    }
    // Reached only by a value outside the enumerators; without a default case, compilers can warn
    // about a missing one.
    return {};
}

}  // namespace app
