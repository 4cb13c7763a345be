#pragma once

#include <QString>

namespace app {

// The kinds of uploaded content.
enum class Mime { image, json, pdf, audio };

// The content type the upload declares for the kind.
QString mimeContentType(Mime mime);
// "Mime.image" and so on.
QString mimeText(Mime mime);

}  // namespace app
