#pragma once

#include <QProcess>
#include <QString>

namespace tbx::test {

// What the stock sqlcipher command-line tool said: its exit status and everything it
// printed, errors included.
struct SqlcipherToolRun {
    int exitCode = -1;
    QString output;
    bool refusedAsLocked() const { return output.contains(QLatin1String("database is locked")); }
};

// The stock sqlcipher tool, another program that uses the engine the way a user
// would: it opens `file`, keys it with `password` and runs `sql`, one statement a
// line, going on after a statement that fails. It waits for no lock.
inline SqlcipherToolRun runSqlcipherTool(const QString& file, const QString& password,
                                         const QString& sql) {
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(QStringLiteral("sqlcipher"), {file});
    SqlcipherToolRun run;
    if (!tool.waitForStarted(30000)) {
        run.output = QStringLiteral("the sqlcipher tool did not start: ") + tool.errorString();
        return run;
    }
    QString key = password;
    key.replace(QLatin1Char('\''), QStringLiteral("''"));
    tool.write(
        (QStringLiteral("PRAGMA key='") + key + QStringLiteral("';\n") + sql + QLatin1Char('\n'))
            .toUtf8());
    tool.closeWriteChannel();
    if (!tool.waitForFinished(30000)) {
        tool.kill();
        tool.waitForFinished();
    }
    run.exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    run.output += QString::fromUtf8(tool.readAll());
    return run;
}

} // namespace tbx::test
