/*
 * Builds a playable variant either from given parts or from a URL alone.
 */
#include "desktop/tessel/controls/tessel_resource_definition.h"

#include "desktop/tessel/engine/core/ts_options.h"

namespace tessel {

TesselResourceDefinition::TesselResourceDefinition(QUrl url, QString definition,
                                                   std::shared_ptr<TSOptions> options)
    : url(std::move(url)), definition(std::move(definition)), options(std::move(options)) {}

// A path of /a/film.mp4 gives the label film.mp4; a path ending in a slash gives an empty label.
TesselResourceDefinition::TesselResourceDefinition(const QUrl& url)
    : TesselResourceDefinition(url, url.fileName(), std::make_shared<TSOptions>()) {}

}  // namespace tessel
