#pragma once

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <gtest/gtest.h>

namespace tbx::test {

// Set in a process that runAgainWith started, so that the test it runs does not start
// another.
inline bool runAgain() {
    return qEnvironmentVariableIsEmpty("TOMBOLIX_TEST_AGAIN");
}

// Runs the tests `filter` names again in a process of their own, with `environment`
// ("NAME=value") added: what Qt reads only when a program starts (a scale factor, the
// screen) differs there. Fails unless they run and pass.
inline void runAgainWith(const QString& filter, const QStringList& environment) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("GTEST_OUTPUT"));
    env.insert(QStringLiteral("TOMBOLIX_TEST_AGAIN"), QStringLiteral("1"));
    for (const QString& pair : environment)
        env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    QProcess process;
    process.setProcessEnvironment(env);
    // The folder a test left may be gone.
    process.setWorkingDirectory(QCoreApplication::applicationDirPath());
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=") + filter});
    ASSERT_TRUE(process.waitForFinished(180000)) << environment.join(u' ').toStdString();
    const QString out = QString::fromLocal8Bit(process.readAll());
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << environment.join(u' ').toStdString() << '\n'
                                     << out.toStdString();
    EXPECT_TRUE(out.contains(QLatin1String("[ RUN      ]")))
        << filter.toStdString() << " names no test";
}

} // namespace tbx::test
