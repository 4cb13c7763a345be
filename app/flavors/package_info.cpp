/*
 * Reads the version and the organization domain from QCoreApplication, so the program must set
 * both before calling fromPlatform().
 */
#include "app/flavors/package_info.h"

#include <QCoreApplication>
#include <stdexcept>

namespace app {

PackageInfo PackageInfo::fromPlatform() {
    PackageInfo info{QCoreApplication::applicationVersion(), QCoreApplication::organizationDomain()};
    if (info.version.isEmpty()) throw std::runtime_error("the program declares no version");
    return info;
}

}  // namespace app
