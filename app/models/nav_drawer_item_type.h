#pragma once

#include <QString>
#include <string_view>

namespace app {

// The kinds of drawer entry with their wire strings, in their fixed order: reading takes the
// first kind whose wire string matches, so the order is part of the format.
#define VELMORA_NAV_DRAWER_ITEM_TYPES(X)                \
    X(none, "NONE")                                     \
    X(home, "HOME")                                     \
    X(appTutorial, "APP_TUTORIAL")                      \
    X(downloads, "DOWNLOADS")                           \
    X(jobAlerts, "JOB_ALERTS")                          \
    X(createTest, "CREATE_TEST")                        \
    X(liveTest, "LIVE_TEST")                            \
    X(externalBook, "EXTERNAL_BOOK")                    \
    X(studentProgressReport, "STUDENT_PROGRESS_REPORT") \
    X(myPurchases, "MY_PURCHASES")                      \
    X(myCourses, "MY_COURSES")                          \
    X(myDoubts, "MY_DOUBTS")                            \
    X(timetable, "TIMETABLE")                           \
    X(testimonial, "TESTIMONIAL")                       \
    X(eligibilityCalculator, "ELIGIBILITY_CALCULATOR")  \
    X(help, "HELP")                                     \
    X(settings, "SETTINGS")                             \
    X(myBooks, "MY_BOOKS")                              \
    X(rate, "RATE")                                     \
    X(share, "SHARE")                                   \
    X(termsConditions, "TERMS_CONDITIONS")              \
    X(privacyPolicy, "PRIVACY_POLICY")                  \
    X(refundPolicy, "REFUND_POLICY")                    \
    X(appCategory, "APP_CATEGORY")                      \
    X(referAndEarn, "REFER_AND_EARN")                   \
    X(callUs, "CALL_US")                                \
    X(socialHelp, "SOCIAL_HELP")                        \
    X(feed, "FEED")                                     \
    X(syllabus, "SYLLABUS")                             \
    X(helpChat, "HELP_CHAT")                            \
    X(clearChache, "CLEAR_CACHE")                       \
    X(logout, "LOGOUT")

#define VELMORA_NAV_DRAWER_ITEM_TYPE_VALUE(name, wire) name,
enum class NavDrawerItemType { VELMORA_NAV_DRAWER_ITEM_TYPES(VELMORA_NAV_DRAWER_ITEM_TYPE_VALUE) };
#undef VELMORA_NAV_DRAWER_ITEM_TYPE_VALUE

// The first kind whose wire string is `wire`; none when nothing matches.
NavDrawerItemType navDrawerItemTypeFromString(std::string_view wire);
std::string_view wireString(NavDrawerItemType type);
// "NavDrawerItemType." and the name: the developer text.
QString toString(NavDrawerItemType type);

}  // namespace app
