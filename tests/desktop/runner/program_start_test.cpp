#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

struct ProgramRun {
    int exitCode = -1;
    QString errors;
};

// The program with --exit-after-start, on the offscreen platform, with `extra` in its environment.
ProgramRun startAndExit(const QStringList& extra = {}) {
    QProcess program;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    for (const QString& entry : extra) env.insert(entry.section(u'=', 0, 0), entry.section(u'=', 1));
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VELMORA_BINARY_DIR "/bin/Velmora_Classes"), {"--exit-after-start"});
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
