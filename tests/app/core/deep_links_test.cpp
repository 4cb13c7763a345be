/*
 * Follows a link from its text to an open page: it is parsed into a kind, an id and a type,
 * accepted or refused by scheme and host, resolved to a screen name with arguments, and pushed on
 * a navigator. The link service is one shared instance, so a test first sets the user, navigator,
 * start-up flag or hand-off that its case needs. A second group of tests covers the local socket
 * through which a later start passes its links to the running program, the place of its file and
 * whose links it takes. Pages and received links turn up from the event loop, so the tests wait on
 * signal spies instead of checking right after a call.
 */
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cstring>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/ui/navigator.h"
#include "app/core/app_link.h"
#include "app/core/link_hand_off.h"
#include "app/core/universal_link_service.h"
#include "app/screens/placeholder_screen.h"
#include "app/screens/routes/catalogue_routes.h"
#include "app/screens/routes/quiz_routes.h"
#include "tests/app/support/screen_stand_in.h"
#include "tests/app/support/shell_fixture.h"
#include "tests/support/test_helpers.h"
#include "app/screens/routes/store_routes.h"

using namespace app;
using shell_test::ShellTest;
using testing_support::await;

namespace {

UniversalLinkService& links() { return UniversalLinkService::instance(); }

// Resolves a link without opening it: the text is parsed and the coroutine is awaited until the
// target is known. Neither accepts() nor a navigator is called here, so the callers see the choice
// of screen alone.
ScreenTarget targetOf(const QString& link) { return await(links().targetFor(AppLink::fromUrl(QUrl(link)))); }

}  // namespace

TEST(AppLink, KindIdAndPdfTypeComeFromThePathAndQuery) {
    struct Case {
        const char* link;
        QString kind;
        // An absent id or type is nullopt, not an empty string; a missing kind, in contrast, is an
        // empty string, with or without the closing slash of the root path.
        std::optional<QString> id, pdfType;
    };
    const Case cases[] = {
        {"velmoraclasses://app/courses", u"courses"_qs, {}, {}},
        {"https://links.velmora.example/new-courses/77/extra", u"new-courses"_qs, u"77"_qs, {}},
        {"https://links.velmora.example/pdf?type=11", u"pdf"_qs, {}, u"11"_qs},
        {"https://links.velmora.example/", QString(), {}, {}},
        {"https://links.velmora.example", QString(), {}, {}},
    };
    for (const auto& c : cases) {
        const AppLink link = AppLink::fromUrl(QUrl(QString::fromUtf8(c.link)));
        EXPECT_EQ(link.kind, c.kind) << c.link;
        EXPECT_EQ(link.id, c.id) << c.link;
        EXPECT_EQ(link.pdfType, c.pdfType) << c.link;
    }
    EXPECT_EQ(toString(AppLinkType::folderCourse), u"AppLinkType.folderCourse"_qs);
    EXPECT_EQ(toString(AppLinkType::live), u"AppLinkType.live"_qs);
}

// Acceptance looks at scheme and host, not at whether the path leads to a known screen. The link
// domain has to be the whole host: one that merely starts with it is refused.
TEST_F(ShellTest, OnlyTheAppSchemeAndTheLinkDomainAreFollowed) {
    struct Case {
        const char* link;
        bool accepted;
    };
    // The mixed-case rows pass because schemes and hosts compare without regard to case; QUrl
    // lowers both while parsing. The app's own scheme is followed with whatever host, while http
    // and https need the link domain.
    const Case cases[] = {
        {"velmoraclasses://app/courses", true},
        {"VelmoraClasses://anything/quiz", true},
        {"https://links.velmora.example/courses", true},
        {"http://LINKS.velmora.example/courses", true},
        {"https://evil.example/courses", false},
        {"https://links.velmora.example.evil.example/courses", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"not a link", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(links().accepts(QUrl(QString::fromUtf8(c.link))), c.accepted) << c.link;

    // Without a configured domain only the app's own scheme is followed.
    links().setConfig({u"velmoraclasses"_qs, {}});
    // The same address form was accepted in the table above, so the changed configuration is what
    // turns it away here.
    EXPECT_FALSE(links().accepts(QUrl(u"https://links.velmora.example/courses"_qs)));
    EXPECT_TRUE(links().accepts(QUrl(u"velmoraclasses://x/courses"_qs)));
}

// The user is stored first because without one each target would be the opening screen. Arguments
// are compared as whole maps, so an extra entry fails a case just as a missing one does.
TEST_F(ShellTest, EachLinkKindOpensItsScreenForASignedInUser) {
    storeUser();
    struct Case {
        const char* link;
        QString screen;
        QVariantMap args;
    };
    // Arguments of the catalogue at its top level. The ids are the string "-1", not a number.
    // /courses and /courses/12 both expect this map, so an id after "courses" has no effect on the
    // target.
    const QVariantMap catalogueRoot{{u"parentId"_qs, u"-1"_qs},
                                    {u"folderParentId"_qs, u"-1"_qs},
                                    {u"currentFolderId"_qs, u"-1"_qs},
                                    {u"initialParentId"_qs, u"-1"_qs},
                                    {u"title"_qs, u"Folder Level Courses"_qs},
                                    {u"showTitle"_qs, true},
                                    {u"showAppBar"_qs, true}};
    // Whatever finds no screen falls back to Home without arguments: a pdf link with no type or
    // with type 2, new-courses without an id, and an unknown kind. COURSES belongs there too,
    // because the path keeps its case and kinds are matched exactly, unlike the host.
    const Case cases[] = {
        {"https://links.velmora.example/courses", u"FolderLevelCoursesScreen"_qs, catalogueRoot},
        {"https://links.velmora.example/courses/12", u"FolderLevelCoursesScreen"_qs, catalogueRoot},
        {"https://links.velmora.example/test-series", u"AllTestSeries"_qs, {{u"flag"_qs, true}}},
        {"https://links.velmora.example/pdf?type=4", u"EBooks"_qs, {{u"title"_qs, u"Ebook"_qs}}},
        {"https://links.velmora.example/pdf?type=11",
         u"Syllabus"_qs,
         {{u"title"_qs, u"Syllabus"_qs}, {u"flag"_qs, true}}},
        {"https://links.velmora.example/pdf?type=21", u"Notes"_qs, {}},
        {"https://links.velmora.example/pdf?type=20",
         u"Notes2"_qs,
         {{u"title"_qs, u"Notes 2"_qs}, {u"flag1"_qs, true}, {u"flag2"_qs, false}, {u"flag3"_qs, false}}},
        {"https://links.velmora.example/pdf", u"Home"_qs, {}},
        {"https://links.velmora.example/pdf?type=2", u"Home"_qs, {}},
        {"https://links.velmora.example/quiz", u"DailyQuiz"_qs, {{u"title"_qs, u"Daily Quiz"_qs}}},
        {"https://links.velmora.example/exterior-books",
         u"ExternalBooks"_qs,
         {{u"title"_qs, u"External Book"_qs}, {u"flag"_qs, true}}},
        {"https://links.velmora.example/books", u"Store"_qs, {{u"flag1"_qs, false}, {u"flag2"_qs, false}}},
        {"https://links.velmora.example/new-courses/77", u"FolderCourseById"_qs, {{u"id"_qs, u"77"_qs}}},
        {"https://links.velmora.example/new-courses", u"Home"_qs, {}},
        {"https://links.velmora.example/COURSES", u"Home"_qs, {}},
        {"https://links.velmora.example/whatever", u"Home"_qs, {}},
        // The host and scheme make no difference once a link is accepted.
        {"velmoraclasses://other-host/quiz", u"DailyQuiz"_qs, {{u"title"_qs, u"Daily Quiz"_qs}}},
    };
    for (const auto& c : cases) {
        const ScreenTarget target = targetOf(QString::fromUtf8(c.link));
        EXPECT_EQ(target.name, c.screen) << c.link;
        EXPECT_EQ(target.args, c.args) << c.link;
    }
}

TEST_F(ShellTest, LiveLinksOpenTheLiveClassOrHomeWhenItCannotBeLoaded) {
    storeUser();
    // No lookup available yet, no id, or a failing lookup: home.
    EXPECT_EQ(targetOf(u"https://links.velmora.example/live/9"_qs).name, u"Home"_qs);
    // Answers for each id except "bad", whose exception leaves the coroutine when the service
    // awaits it and has to end as Home, not reach the test. The id is taken by value so that it
    // lives in the coroutine's frame, and the lambda captures nothing, so a suspended call would
    // not depend on the closure.
    links().setLiveClassLookup([](QString id) -> QCoro::Task<QVariantMap> {
        if (id == u"bad"_qs) throw std::runtime_error("no such stream");
        co_return QVariantMap{{u"id"_qs, id},
                              {u"folder_wise_course"_qs, u"1"_qs},
                              {u"ytFlag"_qs, 0},
                              {u"course_id"_qs, u"5"_qs}};
    });
    // The lookup is installed by now and would answer, so the missing id alone decides for Home.
    EXPECT_EQ(targetOf(u"https://links.velmora.example/live"_qs).name, u"Home"_qs);
    EXPECT_EQ(targetOf(u"https://links.velmora.example/live/bad"_qs).name, u"Home"_qs);
    const ScreenTarget live = targetOf(u"https://links.velmora.example/live/9"_qs);
    EXPECT_EQ(live.name, u"LiveClassRedirectionScreen"_qs);
    EXPECT_EQ(live.args.value(u"id"_qs).toString(), u"9"_qs);
    // The lookup's keys and types are translated on the way: folder_wise_course "1" arrives as a
    // true isFolderWiseCourse, and course_id "5" as courseId "5".
    EXPECT_TRUE(live.args.value(u"isFolderWiseCourse"_qs).toBool());
    EXPECT_EQ(live.args.value(u"courseId"_qs).toString(), u"5"_qs);
    EXPECT_FALSE(live.args.value(u"fromNotification"_qs).toBool());
}

// No user is stored here. That outweighs the kind: a known link, a live link and an unknown one
// all give the opening screen, so the Home fallback applies to signed-in users.
TEST_F(ShellTest, EveryLinkOpensTheOpeningScreenWhileNobodyIsSignedIn) {
    for (const QString& link :
         {u"https://links.velmora.example/courses"_qs, u"https://links.velmora.example/live/9"_qs,
          u"https://links.velmora.example/nothing"_qs})
        EXPECT_EQ(targetOf(link).name, u"Opening"_qs) << link.toStdString();
}

TEST_F(ShellTest, LinksOpenOnTopOnlyAfterStartUpAndOddLinksOpenNothing) {
    // The store reads the study-material machine of the app's root, which this shell has not.
    const testing_support::ScreenStandIn<app::StoreRoute> store;
    // The daily quizzes read the quiz machine of the app's root, which this shell has not either.
    const testing_support::ScreenStandIn<DailyQuizRoute> quizzes;
    storeUser();
    platform::Navigator navigator;
    navigator.resize(400, 600);
    (void)navigator.push(new QWidget, u"Splash"_qs);
    links().setNavigator(&navigator);
    // Connected before the first link is handled, so the counts below take in each opening of this
    // test. The signal's first argument is the target that was opened.
    QSignalSpy opened(&links(), &UniversalLinkService::navigated);

    // A link that comes before start-up is done is held back, not lost. The two after it are
    // refused and must not take its place, although they came later.
    links().handleDeepLink(u"https://links.velmora.example/quiz"_qs);
    links().handleDeepLink(u"https://links.velmora.example/"_qs);  // no kind
    links().handleDeepLink(u"https://evil.example/courses"_qs);    // foreign host
    // Gives the event loop time in which a link opened too early would show; the splash page must
    // still be alone.
    testing_support::spin(std::chrono::milliseconds(50));
    EXPECT_EQ(navigator.routeNames(), QStringList{u"Splash"_qs});

    // Ending start-up releases the held link by itself; it is not handed in again.
    links().setStartupDone();
    // An assertion, since the reads of opened.at(0) below need at least one recorded signal.
    ASSERT_TRUE(testing_support::waitUntil([&] { return opened.size() == 1; }));
    EXPECT_EQ(navigator.routeNames(), (QStringList{u"Splash"_qs, u"DailyQuiz"_qs}));
    auto* quiz = qobject_cast<PlaceholderScreen*>(navigator.topRoute());
    ASSERT_NE(quiz, nullptr);
    EXPECT_NE(quiz->route<DailyQuizRoute>(), nullptr);
    EXPECT_EQ(opened.at(0).at(0).value<ScreenTarget>().args.value(u"title"_qs).toString(), u"Daily Quiz"_qs);

    // After start-up a link opens at once, over what is shown.
    links().handleDeepLink(u"velmoraclasses://app/books"_qs);
    ASSERT_TRUE(testing_support::waitUntil([&] { return opened.size() == 2; }));
    EXPECT_EQ(navigator.routeNames(), (QStringList{u"Splash"_qs, u"DailyQuiz"_qs, u"Store"_qs}));
}

// 350 links written at once open one page, the last; a link to the page a link opened, while it
// is on top, opens nothing new; links one after another keep a few pages open at most, closing
// (and freeing) their oldest, and never the student's own pages under them.
TEST_F(ShellTest, AFloodOfLinksOpensTheLastOfItsBurstAndKeepsAFewPages) {
    const testing_support::ScreenStandIn<FolderCourseByIdRoute> course;
    const testing_support::ScreenStandIn<DailyQuizRoute> quizzes;
    storeUser();
    platform::Navigator navigator;
    (void)navigator.push(new QWidget, u"Home"_qs);
    (void)navigator.push(new QWidget, u"TestRun"_qs);
    // Navigator and finished start-up are in place before the first link, so what limits the
    // openings below is the burst handling and not the wait for start-up.
    links().setNavigator(&navigator);
    links().setStartupDone();
    QSignalSpy opened(&links(), &UniversalLinkService::navigated);
    // The process id in the name keeps test runs going on side by side from meeting on one socket.
    const QString name = u"velmora-test-flood-"_qs + QString::number(QCoreApplication::applicationPid());
    LinkHandOff handOff(name);
    ASSERT_TRUE(handOff.listen());
    links().setHandOff(&handOff);
    // One spy counts links that came in over the socket, the other pages that were opened; 350
    // against 1 is what the burst must give.
    QSignalSpy received(&handOff, &LinkHandOff::linkReceived);

    QStringList flood;
    // 349 course links followed by one quiz link make 350. The last is of another kind, so a quiz
    // page on top shows that the last link won and not just some link of the burst.
    for (int i = 1; i <= 349; ++i) flood << u"velmoraclasses://app/new-courses/"_qs + QString::number(i);
    flood << u"velmoraclasses://app/quiz"_qs;
    ASSERT_TRUE(LinkHandOff::send(name, flood));
    ASSERT_TRUE(testing_support::waitUntil([&] { return received.size() == 350 && opened.size() == 1; }));
    // The wait above ends at the first opening. Two further windows leave room for a second one,
    // which would then be counted.
    testing_support::spin(2 * UniversalLinkService::kBurstWindow);
    EXPECT_EQ(opened.size(), 1) << "a page for each link of the burst";
    EXPECT_EQ(navigator.routeNames(), (QStringList{u"Home"_qs, u"TestRun"_qs, u"DailyQuiz"_qs}));

    // The page on top already: nothing new.
    QWidget* quiz = navigator.topRoute();
    links().handleDeepLink(u"velmoraclasses://app/quiz"_qs);
    // There is no signal to wait for when nothing happens, so three windows are let pass. Depth
    // and widget pointer together show that the page was neither doubled nor swapped for a new
    // one.
    testing_support::spin(3 * UniversalLinkService::kBurstWindow);
    EXPECT_EQ(navigator.depth(), 3);
    EXPECT_EQ(navigator.topRoute(), quiz);

    // Links a person follows one by one.
    QPointer<QWidget> oldest = quiz;
    // Each opening is awaited before the next link, or the links would merge into one burst and
    // open a single page. With the quiz page the loop brings the link pages to kMaxLinkPages + 5,
    // five over the limit, so the quiz, as the oldest, has to go.
    for (int i = 1; i <= UniversalLinkService::kMaxLinkPages + 4; ++i) {
        const qsizetype before = opened.size();
        links().handleDeepLink(u"velmoraclasses://app/new-courses/"_qs + QString::number(i));
        ASSERT_TRUE(testing_support::waitUntil([&] { return opened.size() == before + 1; }));
    }
    // The QPointer turns null when the widget is destroyed, so leaving the navigator's stack is
    // not enough. Deletion may come later from the event loop, hence the wait.
    ASSERT_TRUE(testing_support::waitUntil([&] { return oldest.isNull(); })) << "the oldest page was kept";
    const QStringList names = navigator.routeNames();
    // The two pages pushed by the test do not count towards the limit; they come on top of it.
    EXPECT_EQ(names.size(), 2 + UniversalLinkService::kMaxLinkPages);
    EXPECT_EQ(names.mid(0, 2), (QStringList{u"Home"_qs, u"TestRun"_qs})) << "the student's own pages stay";
    auto* top = qobject_cast<PlaceholderScreen*>(navigator.topRoute());
    ASSERT_NE(top, nullptr);
    ASSERT_TRUE(top->route<FolderCourseByIdRoute>());
    // The loop's last id is on top, so pages were closed from the oldest end.
    EXPECT_EQ(top->route<FolderCourseByIdRoute>()->id,
              QString::number(UniversalLinkService::kMaxLinkPages + 4));
    // The hand-off is a local object, so the service lets go of it before it is destroyed.
    links().setHandOff(nullptr);
}

// User and finished start-up are both there, which leaves the missing navigator as the reason that
// no opening is signalled.
TEST_F(ShellTest, ALinkWithoutAMountedNavigatorIsDropped) {
    storeUser();
    links().setStartupDone();
    QSignalSpy opened(&links(), &UniversalLinkService::navigated);
    links().handleDeepLink(u"https://links.velmora.example/quiz"_qs);
    testing_support::spin(std::chrono::milliseconds(100));
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(ShellTest, ASecondStartHandsItsLinksToTheRunningApp) {
    const testing_support::ScreenStandIn<DailyQuizRoute> quizzes;  // the root's quiz machine is not here
    const QString name = u"velmora-test-links-"_qs + QString::number(QCoreApplication::applicationPid());
    // Two objects in one process play the two starts of the program. The second is refused because
    // the first is listening; a socket file with no listener behind it is taken over instead, as a
    // later test shows.
    LinkHandOff first(name);
    ASSERT_TRUE(first.listen());
    LinkHandOff second(name);
    EXPECT_FALSE(second.listen()) << "a second instance must not take the name over";

    links().setHandOff(&first);
    QSignalSpy received(&first, &LinkHandOff::linkReceived);
    storeUser();
    platform::Navigator navigator;
    links().setNavigator(&navigator);
    links().setStartupDone();
    QSignalSpy opened(&links(), &UniversalLinkService::navigated);

    // The hand-off passes on both links without judging them, so two are received. The service
    // then refuses the foreign host, and the quiz link opens although it was not the last of the
    // two.
    ASSERT_TRUE(LinkHandOff::send(name, {u"velmoraclasses://app/quiz"_qs, u"https://evil.example/quiz"_qs}));
    ASSERT_TRUE(testing_support::waitUntil([&] { return received.size() == 2 && opened.size() == 1; }));
    EXPECT_EQ(opened.at(0).at(0).value<ScreenTarget>().name, u"DailyQuiz"_qs);
    EXPECT_EQ(navigator.topRouteName(), u"DailyQuiz"_qs);
    links().setHandOff(nullptr);
    // With no listener under the name, send returns false, so its caller can tell that no running
    // program took the links.
    EXPECT_FALSE(LinkHandOff::send(name + u"-none"_qs, {u"velmoraclasses://app/quiz"_qs}, 200));
}

TEST(UniversalLinks, TheHandOffSocketEndsWithTheProgram) {
    const QString name = u"velmora-test-quit-"_qs + QString::number(QCoreApplication::applicationPid());
    LinkHandOff handOff(name);
    ASSERT_TRUE(handOff.listen());
    // A plain name, unlike an absolute path, becomes a file in the temporary folder.
    const QString file = QDir::temp().filePath(name);
    ASSERT_TRUE(QFileInfo::exists(file));
    // Raises the quit signal without ending the test program; a direct call has run the directly
    // connected handlers by the time it returns. The hand-off object still exists, so its
    // destructor cannot be what removes the file.
    ASSERT_TRUE(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection));
    EXPECT_FALSE(QFileInfo::exists(file)) << "a socket file left behind refuses the next start's links";
    EXPECT_FALSE(LinkHandOff::send(name, {u"velmoraclasses://app/quiz"_qs}, 200));
}

// The http address that comes earlier in the arguments must not be taken for the launch link.
// Without a link the result is nullopt, not an empty string.
TEST(UniversalLinks, TheLaunchLinkIsTheFirstLinkArgument) {
    EXPECT_EQ(UniversalLinkService::linkFromArguments(
                  {u"prog"_qs, u"--api-base"_qs, u"http://127.0.0.1:1/"_qs, u"velmoraclasses://app/quiz"_qs}),
              u"velmoraclasses://app/quiz"_qs);
    EXPECT_EQ(UniversalLinkService::linkFromArguments({u"prog"_qs, u"--exit-after-start"_qs}), std::nullopt);
}

namespace {

// XDG_RUNTIME_DIR (or the folder variable named) pointed at a folder of the test's own, closed
// to others, for as long as it lives.
class RuntimeFolder {
public:
    // The old value is read in the initializer list, before the body overwrites the variable. Mode
    // 0700 matters because Qt takes a runtime folder only when it is closed to others.
    explicit RuntimeFolder(const char* variable = "XDG_RUNTIME_DIR")
        : m_variable(variable), m_saved(qgetenv(variable)) {
        ::chmod(QFile::encodeName(m_dir.path()).constData(), 0700);
        qputenv(m_variable, QFile::encodeName(m_dir.path()));
    }
    ~RuntimeFolder() {
        // A null array means that the variable was unset, an empty one that it was set to nothing,
        // so both states come back as they were. Members are destroyed after this body, so the
        // variable stops naming the folder before the folder is removed.
        if (m_saved.isNull())
            qunsetenv(m_variable);
        else
            qputenv(m_variable, m_saved);
    }
    QString path() const { return m_dir.path(); }

private:
    // Kept as a bare pointer, so the name must outlive the object; the string literals passed here
    // do.
    const char* m_variable;
    QTemporaryDir m_dir;
    QByteArray m_saved;
};

// A process of another user (nobody) writes `link` to the socket at `file`; true when it could.
bool sendAsAnotherUser(const QString& file, const QByteArray& link) {
    // Encoded before the fork, so the child has little left to do but system calls. It leaves
    // through _exit, which runs neither destructors nor exit handlers of the copied test program.
    const QByteArray path = QFile::encodeName(file);
    const pid_t child = ::fork();
    if (child == 0) {
        // The group is changed first: once the user is no longer root, the process may not change
        // its group. Exit codes tell the ends apart: 3 for a failed change of user, 2 for no
        // connection, 1 for an incomplete write, 0 for success.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) ::_exit(2);
        const bool written = ::write(fd, link.constData(), link.size()) == link.size();
        ::usleep(200000);
        ::_exit(written ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal counts as a failure too. True means that the bytes were written,
    // not that the listener accepted them.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

TEST(UniversalLinks, TheHandOffSocketIsTheUsersOwnInTheRuntimeFolder) {
    RuntimeFolder runtime;
    // The default name depends on the environment, so the runtime folder has to be set before this
    // call. The name ends in the user's numeric id.
    const QString file = LinkHandOff::defaultName();
    EXPECT_EQ(file,
              QDir(runtime.path()).filePath(u"velmora_classes-links-"_qs + QString::number(::getuid())));

    // A program that is gone left its socket file: the next start takes the name over.
    {
        const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, QFile::encodeName(file).constData(), sizeof address.sun_path - 1);
        // bind creates the socket file and closing the descriptor does not remove it, which leaves
        // just what a program that ended abruptly would: a file with nobody listening.
        ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        ::close(stale);
        ASSERT_TRUE(QFileInfo::exists(file));
    }
    LinkHandOff handOff(file);
    ASSERT_TRUE(handOff.listen());
    QSignalSpy received(&handOff, &LinkHandOff::linkReceived);
    // A link sent and received shows that the new listener can be reached through that path, which
    // a successful listen alone would not.
    ASSERT_TRUE(LinkHandOff::send(file, {u"velmoraclasses://app/quiz"_qs}));
    ASSERT_TRUE(testing_support::waitUntil([&] { return received.size() == 1; }));
}

// Only the student's own processes hand links over, and links go only to the student's socket.
TEST(UniversalLinks, LinksPassOnlyBetweenProcessesOfOneUser) {
    // Changing user and giving files away need root, so without it the test is skipped and not
    // failed.
    if (::getuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    QTemporaryDir folder;  // open to others here, so that only the peer check stands in the way
    ::chmod(QFile::encodeName(folder.path()).constData(), 0755);
    const QString file = folder.filePath(u"links"_qs);
    LinkHandOff handOff(file);
    ASSERT_TRUE(handOff.listen());
    ::chmod(QFile::encodeName(file).constData(), 0777);
    QSignalSpy received(&handOff, &LinkHandOff::linkReceived);

    // This has to succeed, or the empty list of received links below would prove nothing about the
    // check of the sender.
    EXPECT_TRUE(sendAsAnotherUser(file, "velmoraclasses://app/evil\n")) << "the connection itself is made";
    testing_support::spin(std::chrono::milliseconds(300));
    EXPECT_TRUE(received.isEmpty()) << "a link from another user was taken";
    ASSERT_TRUE(LinkHandOff::send(file, {u"velmoraclasses://app/quiz"_qs}));
    ASSERT_TRUE(testing_support::waitUntil([&] { return received.size() == 1; }));
    // The user's own link is the first one recorded, so the listener still works after turning the
    // other away and did not deliver that link late.
    EXPECT_EQ(received.at(0).at(0).toString(), u"velmoraclasses://app/quiz"_qs);

    // A socket file of another user's gets no links.
    ASSERT_EQ(::chown(QFile::encodeName(file).constData(), 65534, 65534), 0);
    // The listener is still running and took a link a moment ago; the changed owner of the file is
    // enough to make send refuse.
    EXPECT_FALSE(LinkHandOff::send(file, {u"velmoraclasses://app/quiz"_qs}, 200));

    // A runtime folder of another user's holds none: Qt stands in a private folder of this user's
    // in the temporary one, and there is none when another user made that folder first.
    RuntimeFolder temporary("TMPDIR");
    // Created after TMPDIR was redirected, so this folder lies inside the temporary one; being
    // declared later, it is also removed first.
    RuntimeFolder runtime;
    ASSERT_EQ(::chown(QFile::encodeName(runtime.path()).constData(), 65534, 65534), 0);
    // The folder name Qt falls back to: "runtime-" and the login name, so "runtime-root" for root.
    const QString standIn =
        QDir(temporary.path())
            .filePath(u"runtime-"_qs + QString::fromLocal8Bit(::getpwuid(::getuid())->pw_name));
    EXPECT_EQ(LinkHandOff::defaultName(),
              QDir(standIn).filePath(u"velmora_classes-links-"_qs + QString::number(::getuid())));
    ASSERT_EQ(::chown(QFile::encodeName(standIn).constData(), 65534, 65534), 0);
    // An empty name says that there is no folder fit for the socket; no shared place is used
    // instead.
    EXPECT_EQ(LinkHandOff::defaultName(), QString()) << "another user's stand-in";
}
