#pragma once

#include <QVariant>

namespace app {

// What a rich-text document is given for a resource its text names but may not load: a blank
// one-pixel picture or an empty style sheet. Never nothing: given nothing, Qt reads a picture
// or a relative style sheet from the named file itself.
QVariant refusedResource(int type);

}  // namespace app
