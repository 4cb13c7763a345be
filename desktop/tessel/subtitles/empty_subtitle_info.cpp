/*
 * Supplies the entry's display name, looked up in the translations at each call.
 */
#include "desktop/tessel/subtitles/empty_subtitle_info.h"

#include <QCoreApplication>

namespace tessel {

QString EmptySubtitleInfo::name() const { return QCoreApplication::translate("Tessel", "no show subtitle"); }

}  // namespace tessel
