/*
 * Declares the study-material settings as one X-macro list and builds a struct from it. Five tabs
 * have a _NAME key directly before their switch, but their _POSITION keys come later and in
 * another order: the names start with EBOOKS, the positions with WEB_STORE. Match a tab's keys by
 * name, not by their place in the group.
 */
#pragma once

#include "app/config/config_block.h"

namespace app {

// The keys of the server configuration's study-material tabs, in stored order.
// clang-format off
#define VELMORA_STUDY_MATERIAL_KEYS(X) \
    X(EBOOKS_IN_STUDY_MATERIAL_NAME, ConfigText) \
    X(EBOOKS_IN_STUDY_MATERIAL, ConfigText) \
    X(NOTES_IN_STUDY_MATERIAL_NAME, ConfigText) \
    X(NOTES_IN_STUDY_MATERIAL, ConfigText) \
    X(STORE_IN_STUDY_MATERIAL_NAME, ConfigText) \
    X(STORE_IN_STUDY_MATERIAL, ConfigText) \
    X(STUDY_MATERIAL_SYLLABUS_NAME, ConfigText) \
    X(STUDY_MATERIAL_SYLLABUS, ConfigText) \
    X(WEB_STORE_IN_STUDY_MATERIAL_NAME, ConfigText) \
    X(WEB_STORE_IN_STUDY_MATERIAL, ConfigText) \
    X(EXTRA_FIELDS_IN_BOOK_ORDER, ConfigText) \
    X(GRID_LAYOUT_IN_STORE, ConfigText) \
    X(PDF_IN_STUDY_MATERIAL, ConfigText) \
    X(WEB_STORE_IN_STUDY_MATERIAL_POSITION, ConfigText) \
    X(STORE_IN_STUDY_MATERIAL_POSITION, ConfigText) \
    X(NOTES_IN_STUDY_MATERIAL_POSITION, ConfigText) \
    X(EBOOKS_IN_STUDY_MATERIAL_POSITION, ConfigText) \
    X(STUDY_MATERIAL_SYLLABUS_POSITION, ConfigText) \
    X(GRID_LAYOUT_IN_EXTERNAL_BOOKS, ConfigText)
// clang-format on

struct StudyMaterialRemoteConfig {
    // Gives the struct its whole body from the list that the .cpp file also uses.
    VELMORA_CONFIG_BLOCK(StudyMaterialRemoteConfig, VELMORA_STUDY_MATERIAL_KEYS)
};

}  // namespace app
