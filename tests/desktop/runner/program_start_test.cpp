#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <thread>

namespace {

constexpr const char* kProgram = VELMORA_BINARY_DIR "/bin/Velmora_Classes";

struct ProgramRun {
    int exitCode = -1;
    QString errors;
};

// A user of the test's own: home, data, cache and configuration folders and a private runtime
// folder (where the link socket lives) in a temporary folder, on the offscreen platform, with no
// backend (a closed port answers every request at once).
struct OwnUser {
    OwnUser() {
        ::chmod(QFile::encodeName(runtime.path()).constData(), 0700);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("HOME", home.path());
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        env.insert("XDG_CACHE_HOME", home.filePath("cache"));
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_RUNTIME_DIR", runtime.path());
    }
    QString dataFolder() const { return home.filePath("data/Velmora/Velmora Classes"); }
    QString cacheFolder() const { return home.filePath("cache/Velmora/Velmora Classes"); }
    QString socket() const {
        return QDir(runtime.path()).filePath("velmora_classes-links-" + QString::number(::getuid()));
    }
    void start(QProcess& program, const QStringList& arguments) const {
        program.setProcessEnvironment(env);
        program.start(QString::fromLatin1(kProgram),
                      QStringList{"--api-base", "http://127.0.0.1:9/"} + arguments);
    }

    QTemporaryDir home;
    QTemporaryDir runtime;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
};

// The program with --exit-after-start, as a user of its own, with `extra` in its environment.
ProgramRun startAndExit(const QStringList& extra = {}, const OwnUser& user = OwnUser()) {
    QProcess program;
    QProcessEnvironment env = user.env;
    for (const QString& entry : extra) env.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
    program.setProcessEnvironment(env);
    program.start(QString::fromLatin1(kProgram), {"--exit-after-start"});
    ProgramRun run;
    if (!program.waitForFinished(60000)) {
        ADD_FAILURE() << "the program did not end";
        program.kill();
        program.waitForFinished();
        return run;
    }
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    run.exitCode = program.exitCode();
    run.errors = QString::fromLocal8Bit(program.readAllStandardError());
    return run;
}

// The program starts, loads libApp.so from its own folder, paints the app's first frame and
// ends with 0 when asked to exit after start.
TEST(Program, StartsTheAppFromItsLibraryAndExitsAfterStart) {
    const ProgramRun run = startAndExit();
    EXPECT_EQ(run.exitCode, 0) << run.errors.toStdString();
}

// A start that shows no web page, chart, PDF or video and unpacks no package maps none of their
// engines (the dynamic loader names every library it opens).
TEST(Program, StartsWithoutTheBrowserChartPdfAndMediaEngines) {
    const ProgramRun run = startAndExit({u"LD_DEBUG=files"_qs});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    ASSERT_TRUE(run.errors.contains(u"libApp.so"_qs)) << "the loader's report is missing";
    for (const QString& library : {u"libQt6WebEngine"_qs, u"libQt6Charts"_qs, u"libQt6Pdf"_qs,
                                   u"libplatform_web"_qs, u"libtessel_bridge_module"_qs, u"libavcodec"_qs,
                                   u"libSDL2"_qs, u"libzip"_qs, u"libplatform_zip"_qs})
        EXPECT_FALSE(run.errors.contains(library)) << library.toStdString();
}

}  // namespace

namespace {

// Waits for `done` while checking, up to `limit`.
bool waitFor(const std::function<bool()>& done, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

}  // namespace

// Two processes never open the same store: while one runs, a second start hands its link to it
// (also one written without "//") and ends; without a link it says that the program runs and
// ends. An instance that was killed leaves nothing that keeps the next start out.
TEST(Program, ASecondStartOnTheSameDataHandsItsLinkOverOrEndsSayingTheProgramRuns) {
    const OwnUser user;
    QProcess first;
    first.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    user.start(first, {});
    ASSERT_TRUE(first.waitForStarted());
    ASSERT_TRUE(
        waitFor([&] { return QFileInfo::exists(user.socket()) || first.state() == QProcess::NotRunning; },
                std::chrono::seconds(90)));
    ASSERT_EQ(first.state(), QProcess::Running) << "the first start ended";
    const struct {
        const char* name;
        QStringList arguments;
        int exitCode;
        const char* says;
    } cases[] = {
        {"a link without //", {"velmoraclasses:app/courses"}, 0, ""},
        {"a link", {"velmoraclasses://app/quiz"}, 0, ""},
        {"no link", {}, 1, "Velmora Classes is already running."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess second;
        user.start(second, c.arguments);
        if (!second.waitForFinished(60000)) {
            second.kill();
            second.waitForFinished();
            ADD_FAILURE() << "the second start did not end: it runs on the first one's data";
            continue;
        }
        EXPECT_EQ(second.exitCode(), c.exitCode);
        EXPECT_TRUE(
            QString::fromLocal8Bit(second.readAllStandardError()).contains(QString::fromUtf8(c.says)));
        EXPECT_EQ(first.state(), QProcess::Running);
    }
    ::kill(static_cast<pid_t>(first.processId()), SIGKILL);
    first.waitForFinished();
    EXPECT_EQ(startAndExit({}, user).exitCode, 0) << "the killed instance's lock kept the next start out";
}

// Every file the program writes under the user's data and cache folders is private (0600 files in
// 0700 folders), and a start puts right what an older version left open to others.
TEST(Program, WhatItKeepsUnderTheDataAndCacheFoldersIsTheUsersAlone) {
    const OwnUser user;
    // As an older version left them, with the umask of most users.
    const QString oldReport = QDir(user.dataFolder()).filePath("crash_reports/report-1.json");
    const QString oldImage = QDir(user.cacheFolder()).filePath("images/data8/f/old.d");
    for (const QString& file : {oldReport, oldImage}) {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
        QFile made(file);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
        made.write("{}");
    }
    for (QString path = QFileInfo(oldImage).absolutePath(); path.startsWith(user.home.path());
         path = QFileInfo(path).absolutePath())
        ::chmod(QFile::encodeName(path).constData(), 0755);
    ::chmod(QFile::encodeName(QFileInfo(oldReport).absolutePath()).constData(), 0755);
    ::chmod(QFile::encodeName(user.dataFolder()).constData(), 0755);
    const ProgramRun run = startAndExit({}, user);
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    QStringList files;
    for (const QString& folder : {user.dataFolder(), user.cacheFolder()}) {
        ASSERT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
        QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
        QStringList paths{folder};
        while (entries.hasNext()) paths << entries.next();
        for (const QString& path : paths) {
            struct stat info {};
            ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0);
            const mode_t mode = info.st_mode & 0777;
            const mode_t expected = S_ISDIR(info.st_mode) ? 0700 : 0600;
            EXPECT_EQ(mode, expected) << std::oct << mode << " " << path.toStdString();
            if (!S_ISDIR(info.st_mode)) files << QFileInfo(path).fileName();
        }
    }
    // What a start writes, beside what was there.
    for (const char* name : {"preferences.sqlite", "download_tasks.sqlite", "report-1.json", "old.d"})
        EXPECT_TRUE(files.contains(QString::fromLatin1(name)))
            << name << " in " << files.join(", ").toStdString();
}
