#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace tbx::test {

// How a run of a program ended: its exit status (-1 when it crashed or was stopped) and
// what it wrote to standard error.
struct ProgramRun {
    int exitCode = -1;
    QString errors;
};

// Runs a program to its end as a script would, stopping it after a minute.
inline ProgramRun runProgram(const QString& program, const QStringList& arguments,
                             const QProcessEnvironment& env, const QString& workingDirectory) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(workingDirectory);
    p.start(program, arguments);
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << "the program did not finish";
    }
    ProgramRun r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.errors = QString::fromLocal8Bit(p.readAllStandardError());
    return r;
}

} // namespace tbx::test
