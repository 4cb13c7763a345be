/*
 * Maps each upload kind to its content type and to its printed name through two independent
 * switches, so a new kind needs a case in both.
 */
#include "app/api/mime.h"

namespace app {

QString mimeContentType(Mime mime) {
    switch (mime) {
        case Mime::image:
            return u"image/jpeg"_qs;
        case Mime::json:
            return u"application/json"_qs;
        case Mime::pdf:
            return u"application/pdf"_qs;
        case Mime::audio:
            return u"audio/mpeg"_qs;
    }
    // Reached only by a value outside the four kinds, such as one cast from a number.
    return u"application/octet-stream"_qs;
}

QString mimeText(Mime mime) {
    switch (mime) {
        case Mime::image:
            return u"Mime.image"_qs;
        case Mime::json:
            return u"Mime.json"_qs;
        case Mime::pdf:
            return u"Mime.pdf"_qs;
        case Mime::audio:
            return u"Mime.audio"_qs;
    }
    return {};
}

}  // namespace app
