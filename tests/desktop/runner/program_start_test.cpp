#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

// The program starts, loads libApp.so from its own folder, paints the app's first frame and
// ends with 0 when asked to exit after start.
TEST(Program, StartsTheAppFromItsLibraryAndExitsAfterStart) {
    QProcess program;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(VELMORA_BINARY_DIR "/bin/Velmora_Classes"), {"--exit-after-start"});
    ASSERT_TRUE(program.waitForFinished(60000)) << "the program did not end";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
}

}  // namespace
