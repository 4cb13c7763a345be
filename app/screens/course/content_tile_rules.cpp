/*
 * Decides what a content item may show: its kind, whether it is out, locked, watched or attempted,
 * and a folder's count line. The checks read the item's JSON members through text(), which turns
 * absent and null alike into an empty string, so later tests need only ask about blank text.
 * Nothing is kept between calls: the time, the completed ids and the configuration all come from
 * the caller.
 */
#include "app/screens/course/content_tile_rules.h"

#include <algorithm>

#include "app/config/configuration_model.h"
#include "app/models/course_content_material_type.h"
#include "app/models/json_read.h"

namespace app {
namespace {

bool listed(const std::vector<std::string>& ids, const QString& id) {
    const std::string wanted = id.toStdString();
    return std::find(ids.begin(), ids.end(), wanted) != ids.end();
}

}  // namespace

QString ContentTileRules::text(const CourseRecordData::Value& value) {
    return value && !value->is_null() ? QString::fromStdString(json::textForm(*value)) : QString();
}

bool ContentTileRules::hasText(const CourseRecordData::Value& value) {
    return !text(value).trimmed().isEmpty();
}

bool ContentTileRules::hasId(const CourseRecordData::Value& value) {
    return hasText(value) && text(value) != u"-1"_qs;
}

CourseContentMaterialType ContentTileRules::materialType(const CourseRecordData& item) {
    // Absent and null both go on as nullopt, so the kind of an item without one is chosen in
    // materialTypeFromString.
    if (!item.materialType || item.materialType->is_null()) return materialTypeFromString(std::nullopt);
    return materialTypeFromString(json::textForm(*item.materialType));
}

QString ContentTileRules::kindText(const CourseRecordData& item) { return text(item.materialType).toLower(); }

bool ContentTileRules::isReleased(const CourseRecordData& item, const QDateTime& now) {
    if (!hasText(item.dateAndTime)) return true;
    bool whole = false;
    const qint64 seconds = text(item.strtotime).trimmed().toLongLong(&whole);
    if (!whole) return true;
    // The comparison is strict: with strtotime 1700000000 the item is still held back at exactly
    // that second and is out one millisecond later.
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC) < now;
}

bool ContentTileRules::isLocked(const CourseRecordData& item, const AllCourseData& course) {
    if (AllCourseData::isOn(course.isPaid)) return false;
    // Any text other than blank or "0" opens the item, not just "1".
    const QString free = text(item.freeFlag).trimmed();
    return free.isEmpty() || free == u"0"_qs;
}

bool ContentTileRules::isWatched(const CourseRecordData& item, const std::vector<std::string>& completedIds) {
    return !completedIds.empty() && kindText(item) == u"video"_qs && listed(completedIds, text(item.id));
}

bool ContentTileRules::isAttempted(const CourseRecordData& item,
                                   const std::vector<std::string>& completedIds) {
    return ContentTileRules::materialType(item) == CourseContentMaterialType::subjectiveTest &&
           hasText(item.testTitleId) && listed(completedIds, text(item.testTitleId));
}

QString ContentTileRules::filesCountLine(const CourseRecordData& item, const ConfigurationModel* config,
                                         const FolderCourseContentConfig& words) {
    // An unset option also differs from "0", so it hides the line just as a null configuration
    // does.
    if (!config || config->course.HIDE_COUNT_IN_FOLDER_COURSES != std::optional<std::string>("0")) return {};
    QStringList parts;
    const auto add = [&](const CourseRecordData::Value& count, const QString& label) {
        bool number = false;
        const qlonglong n = text(count).trimmed().toLongLong(&number);
        // Zero counts leave no gap: 3 videos, 1 test and 0 files give "3 Videos | 1 Test".
        if (!number || n == 0) return;
        parts.append(QString::number(n) + u' ' + label + (n == 1 ? QString() : words.plural));
    };
    add(item.videosCount, words.videoLabel);
    add(item.testsCount, words.testLabel);
    add(item.filesCount, words.fileLabel);
    return parts.join(u' ' + words.separator + u' ');
}

}  // namespace app
