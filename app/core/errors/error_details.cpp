/*
 * Builds a one-line text of a failure record, writing "null" for a context or stack that is
 * absent.
 */
#include "app/core/errors/error_details.h"

namespace app {

QString ErrorDetails::toString() const {
    QString text = u"ErrorDetails(exception: "_qs + exception + u", library: "_qs + library;
    text += u", context: "_qs + context.value_or(u"null"_qs);
    text += u", stack: "_qs + stackTrace.value_or(u"null"_qs) + u")"_qs;
    return text;
}

}  // namespace app
