/*
 * Holds the built-in tile settings in a map keyed by tile type and answers questions about them.
 * Both title() and shows() go through find(), so a kind that is not listed gives an empty title
 * and counts as hidden. velmoraDefault() fills the map with this build's values.
 */
#include "app/flavors/secondary_home_config.h"

namespace app {

// Returns a pointer into the map, or null for an unlisted kind. The pointer is good only while
// this config and that entry exist, so don't keep it past a reassignment of tiles or call it on a
// temporary config.
const HomeTileSetting* SecondaryHomeConfig::find(TileType type) const {
    auto it = tiles.find(type);
    return it == tiles.end() ? nullptr : &it->second;
}

// Ignores the switch: a listed tile that is off still gives its title, so callers must ask shows()
// separately.
QString SecondaryHomeConfig::title(TileType type) const {
    const HomeTileSetting* setting = find(type);
    return setting ? setting->title : QString();
}

bool SecondaryHomeConfig::shows(TileType type) const {
    const HomeTileSetting* setting = find(type);
    // The null check has to come first, since an unlisted kind has no setting to read.
    return setting && setting->show;
}

// Builds a new config on each call. For example, T::notes gives the title "Notes" but shows() is
// false, while T::folderFilter1 is shown, titled "RPSC 1st Grade Commerce", with exam id "3". Test
// pass and live test are shown too, but with no exam id.
SecondaryHomeConfig SecondaryHomeConfig::velmoraDefault() {
    using T = TileType;
    // A hidden tile that keeps its title, so turning it on needs only the switch changed.
    const auto off = [](const char* title) { return HomeTileSetting{QString::fromUtf8(title), false, {}}; };
    // A shown folder filter; the title and the id must be changed together, as the id selects the
    // exam the title names.
    const auto exam = [](const char* title, const char* id) {
        return HomeTileSetting{QString::fromUtf8(title), true, QString::fromUtf8(id)};
    };
    SecondaryHomeConfig config;
    config.tiles = {
        {T::quizSeries, off("Quiz Series")},
        {T::folderCourses, off("Courses")},
        {T::categorizedCourses, off("Batches")},
        {T::notes2, off("Docs")},
        {T::notes, off("Notes")},
        {T::dailyQuiz, off("Daily Quiz")},
        {T::paidCourses, off("Paid Batches")},
        {T::linkedCourses, off("Linked Courses")},
        {T::store, off("Store")},
        {T::eBooks, off("E-Books")},
        {T::folderFilter1, exam("RPSC 1st Grade Commerce", "3")},
        {T::folderFilter2, exam("RPSC College Lecturer (ABST & EAFM)", "15")},
        {T::folderFilter3, exam("JVVNL JR. ACCOUNTANT 2024", "4")},
        {T::folderFilter4, exam("JDA JR. ACCOUNTANT 2024", "16")},
        {T::folderFilter5, exam("NTA UGC-NET Commerce", "2")},
        {T::folderFilter6, exam("RPSC A.S.O", "18")},
        {T::folderFilter7, exam("RSMSSB EXAM", "9")},
        {T::folderFilter8, exam("CA/CMA FOUNDATION", "24")},
        {T::quickLinks, off("Quick Links")},
        {T::shorts, off("Shorts")},
        {T::videoShorts, off("Shorts")},
        {T::blog, off("Blogs")},
        {T::tests, off("Tests")},
        {T::syllabus, off("Syllabus")},
        {T::myCourses, off("My Courses ")},
        {T::currentAffairs, off("Current Affairs")},
        {T::freeClass, off("Featured Classes")},
        {T::featuredVideos, off("Featured Videos")},
        {T::freeFolderCourses, off("Special Courses")},
        {T::freeTests, off("Free Tests")},
        {T::videoTimetable, off("Timetable")},
        {T::pedometer, off("Step Counter")},
        {T::allDoubts, off("Discussions")},
        {T::myDoubts, off("My Doubts")},
        {T::externalBooks, off("External Books")},
        {T::feeds, off("Feeds")},
        {T::timeTablePdf, off("Timetable PDF")},
        {T::jobAlertResult, off("Results")},
        {T::jobAlertVacancy, off("Vacancy")},
        {T::jobAlertAdmitCard, off("Admit Card")},
        {T::audio, off("Audio")},
        // Shown as far as the test-pass rule lets it.
        {T::testPass, HomeTileSetting{QStringLiteral("TestPass"), true, {}}},
        {T::workshops, off("Workshops")},
        {T::counselling, off("Counselling")},
        {T::myZone, off("My Zone")},
        {T::liveTest, HomeTileSetting{QStringLiteral("Live Test"), true, {}}},
        {T::savedQuestions, off("Saved Questions")},
        {T::testMaker, off("Test Maker")},
        {T::categoryWiseFolderCourses, off("Category Wise Courses")},
        {T::downloads, off("Downloads")},
        {T::studentProgressReport, off("Student Progress Report")},
        {T::recentActivity, off("Recent Activity")},
        {T::instantDoubts, off("Quick Solutions")},
    };
    return config;
}

}  // namespace app
