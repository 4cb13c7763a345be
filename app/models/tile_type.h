#pragma once

#include <array>
#include <optional>
#include <string_view>

#include <QString>

namespace app {

// The kinds of home tile with their wire strings, in their fixed order: reading takes the first
// kind whose wire string matches, and tiles outside the flavor's sequence sort by this order, so
// the order (duplicate "SHORTS" and empty strings included) is part of the stored format.
// clang-format off
#define VELMORA_TILE_TYPES(X) \
    X(audio, "AUDIO") \
    X(freeClass, "FREE_COURSES") \
    X(freeFolderCourses, "FOLDER_FREE_COURSE") \
    X(freeTests, "PREVIOUS_YEAR") \
    X(featuredVideos, "FEATURED_CLASSES") \
    X(quickLinks, "QUICK_LINKS") \
    X(blog, "BLOG") \
    X(study, "STUDY_MATERIAL") \
    X(currentAffairs, "CURRENT_AFFAIRS") \
    X(shorts, "SHORTS") \
    X(stockTracker, "") \
    X(marketNews, "MARKET_NEWS") \
    X(folderCourses, "FOLDER_LEVEL_COURSES") \
    X(categorizedCourses, "CATEGORIZED_COURSES") \
    X(linkedCourses, "LINKED_COURSES") \
    X(paidCourses, "PAID_COURSES") \
    X(freePaidCourses, "FREE_PAID_COURSE") \
    X(videoTimetable, "TIMETABLE") \
    X(tests, "TEST_SERIES") \
    X(store, "ONLY_BOOKS") \
    X(externalBooks, "EXTERNAL_BOOK") \
    X(notes, "NOTES") \
    X(notes2, "PDF_DYNAMIC") \
    X(dailyQuiz, "DAILY_QUIZ") \
    X(quizSeries, "QUIZ_SERIES") \
    X(eBooks, "E_BOOKS") \
    X(folderFilter, "FOLDER_COURSES_FILTER") \
    X(folderFilter1, "FOLDER_COURSES_FILTER_ONE") \
    X(folderFilter2, "FOLDER_COURSES_FILTER_TWO") \
    X(folderFilter3, "FOLDER_COURSES_FILTER_THREE") \
    X(folderFilter4, "FOLDER_COURSES_FILTER_FOUR") \
    X(folderFilter5, "FOLDER_COURSES_FILTER_FIVE") \
    X(folderFilter6, "FOLDER_COURSES_FILTER_SIX") \
    X(folderFilter7, "FOLDER_COURSES_FILTER_SEVEN") \
    X(folderFilter8, "FOLDER_COURSES_FILTER_EIGHT") \
    X(folderFilter9, "FOLDER_COURSES_FILTER_NINE") \
    X(korvelFilter, "PAID_COURSES_FILTER") \
    X(korvelFilter1, "PAID_COURSES_FILTER_ONE") \
    X(korvelFilter2, "PAID_COURSES_FILTER_TWO") \
    X(korvelFilter3, "PAID_COURSES_FILTER_THREE") \
    X(korvelFilter4, "PAID_COURSES_FILTER_FOUR") \
    X(korvelFilter5, "PAID_COURSES_FILTER_FIVE") \
    X(korvelFilter6, "PAID_COURSES_FILTER_SIX") \
    X(korvelFilter7, "PAID_COURSES_FILTER_SEVEN") \
    X(korvelFilter8, "PAID_COURSES_FILTER_EIGHT") \
    X(folderFilter1WithFolderId, "") \
    X(folderFilter2WithFolderId, "") \
    X(folderFilter3WithFolderId, "") \
    X(folderFilter4WithFolderId, "") \
    X(folderFilter5WithFolderId, "") \
    X(folderFilter6WithFolderId, "") \
    X(folderFilter7WithFolderId, "") \
    X(folderFilter8WithFolderId, "") \
    X(pedometer, "PEDOMETER") \
    X(allDoubts, "DISCUSSION") \
    X(instantDoubts, "LIVE_DOUBTS") \
    X(videoShorts, "SHORTS") \
    X(syllabus, "SYLLABUS") \
    X(myCourses, "MY_COURSES") \
    X(feeds, "FEED") \
    X(timeTablePdf, "PDF_TIMETABLE") \
    X(myDoubts, "MY_DOUBT") \
    X(testPass, "TEST_PASS") \
    X(webview, "WEB_VIEW_LINK") \
    X(additionalKorvelFilter, "") \
    X(additionalFolderFilterWithFolderId, "") \
    X(additionalFolderFilter, "") \
    X(mainPrimary, "") \
    X(mainSecondary, "") \
    X(jobAlertVacancy, "") \
    X(jobAlertResult, "") \
    X(jobAlertAdmitCard, "") \
    X(jobAlertsCombinedTile, "JOB_ALERTS") \
    X(myZone, "MY_ZONE") \
    X(workshops, "WORKSHOP") \
    X(counselling, "COUNSELLING") \
    X(liveTest, "LIVE_TEST") \
    X(savedQuestions, "SAVED_TEST") \
    X(testMaker, "CREATE_TEST") \
    X(categoryWiseFolderCourses, "CATEGORY_WISE_FOLDER_COURSES") \
    X(downloads, "DOWNLOADS") \
    X(studentProgressReport, "STUDENT_PROGRESS_REPORT") \
    X(recentActivity, "RECENT_ACTIVITY") \
    X(newBlog, "NEW_BLOG")
// clang-format on

#define VELMORA_TILE_TYPE_VALUE(name, wire) name,
enum class TileType { VELMORA_TILE_TYPES(VELMORA_TILE_TYPE_VALUE) };
#undef VELMORA_TILE_TYPE_VALUE

#define VELMORA_TILE_TYPE_COUNT(name, wire) +1
inline constexpr int kTileTypeCount = 0 VELMORA_TILE_TYPES(VELMORA_TILE_TYPE_COUNT);
#undef VELMORA_TILE_TYPE_COUNT

// Every kind in declaration order.
const std::array<TileType, kTileTypeCount>& allTileTypes();

inline int tileTypeIndex(TileType type) { return static_cast<int>(type); }
std::string_view wireString(TileType type);
// The value's own name ("folderFilter3").
std::string_view tileTypeName(TileType type);
// "TileType." and the name: the developer text.
QString toString(TileType type);

// The first kind whose wire string is `wire`; absent or unmatched gives mainPrimary.
TileType tileTypeFromWire(std::optional<std::string_view> wire);
// The kind of that name, for settings that list kinds by name.
std::optional<TileType> tileTypeFromName(std::string_view name);

}  // namespace app
