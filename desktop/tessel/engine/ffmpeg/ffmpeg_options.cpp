/*
 * Translates option maps into FFmpeg's string dictionaries and such dictionaries back into
 * standard maps. avOptions picks the text form by the stored type of each value, so a number held
 * as an integer or as a string ends up as the same entry. The dictionary it returns grows from
 * null and belongs to the caller, while toDictionary only reads its argument and copies the
 * strings out.
 */
#include "desktop/tessel/engine/ffmpeg/ffmpeg_options.h"

#include "desktop/tessel/engine/core/ts_log.h"

#include <QStringList>

namespace tessel {

namespace {

// The leading + adds these flags to the ones already set instead of replacing them.
constexpr const char* kInputFlags = "+genpts+igndts+discardcorrupt";

}  // namespace

AVDictionary* avOptions(const QVariantMap& options) {
    AVDictionary* dictionary = nullptr;
    for (auto entry = options.constBegin(); entry != options.constEnd(); ++entry) {
        const QByteArray key = entry.key().toUtf8();
        const QVariant& value = entry.value();
        switch (value.typeId()) {
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Long:
            case QMetaType::ULong:
                av_dict_set_int(&dictionary, key.constData(), value.toLongLong(), 0);
                break;
            case QMetaType::QString:
                av_dict_set(&dictionary, key.constData(), value.toString().toUtf8().constData(), 0);
                break;
            case QMetaType::QVariantMap: {
                const QVariantMap nested = value.toMap();
                QStringList lines;
                for (auto field = nested.constBegin(); field != nested.constEnd(); ++field)
                    lines << field.key() + '=' + field.value().toString();
                av_dict_set(&dictionary, key.constData(),
                            lines.join(QStringLiteral("\r\n")).toUtf8().constData(), 0);
                break;
            }
            case QMetaType::QStringList:
                av_dict_set(&dictionary, key.constData(), value.toStringList().join('+').toUtf8().constData(),
                            0);
                break;
            // Booleans and floating-point values end here too, so an option meant as true has to
            // come as 1 or as text.
            default:
                break;
        }
    }
    // Set last, so it overwrites an "fflags" entry of the caller's map.
    av_dict_set(&dictionary, "fflags", kInputFlags, 0);
    TSLog(LogLevel::trace, [] { return " avOptions called"; });
    return dictionary;
}

std::map<std::string, std::string> toDictionary(const AVDictionary* dictionary) {
    std::map<std::string, std::string> result;
    const AVDictionaryEntry* entry = nullptr;
    // The empty key with AV_DICT_IGNORE_SUFFIX matches every entry, and passing the previous entry
    // moves on to the next. A null dictionary ends the loop at once.
    while ((entry = av_dict_get(dictionary, "", entry, AV_DICT_IGNORE_SUFFIX)))
        result[entry->key] = entry->value ? entry->value : "";
    return result;
}

}  // namespace tessel
