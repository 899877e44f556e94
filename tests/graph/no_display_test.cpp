/*
 * Runs the built graph program as a child process without the display variables and expects a
 * failing exit code and a one-line message about the display.
 */
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

TEST(GraphProgram, WithoutADisplaySaysSoInOneLineAndFails)
{
    QProcess graph;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    graph.setProcessEnvironment(env);
    graph.start(QStringLiteral(PLOTWISE_BIN_DIR "/graph"), {});
    ASSERT_TRUE(graph.waitForFinished(20000));
    EXPECT_NE(graph.exitCode(), 0);
    // Trimming drops the final newline, so a count of zero means one line.
    const QString err = QString::fromLocal8Bit(graph.readAllStandardError()).trimmed();
    EXPECT_EQ(err.count(QLatin1Char('\n')), 0) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("display"))) << err.toStdString();
}
