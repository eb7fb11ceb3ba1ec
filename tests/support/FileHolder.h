#pragma once

#include "files/Database.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

#include <cstdlib>
#include <iostream>
#include <string>

namespace tbx::test {

// Another running program that holds a game file open, the way an open game is held:
// the test binary runs itself again as that program. Each test binary that uses it
// names the child in a test of its own that calls holdFileForParent().
inline constexpr const char* kHoldVariable = "TOMBOLIX_TEST_HOLD_FILE";
inline constexpr const char* kHolderFilter = "--gtest_filter=FileHolderChildProcess.*";

// The child's side: when the parent named a file, holds it open with `password` until
// the parent closes its input. False when this process is no child of a FileHolder.
inline bool holdFileForParent(const QString& password) {
    const char* target = std::getenv(kHoldVariable);
    if (!target)
        return false;
    std::unique_ptr<Database> held = Database::open(QString::fromLocal8Bit(target), password);
    std::cout << "holding" << std::endl;
    std::string line;
    std::getline(std::cin, line);
    return true;
}

class FileHolder {
public:
    explicit FileHolder(const QString& path) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kHoldVariable), path);
        m_process.setProcessEnvironment(env);
        // Tests may leave this process in a folder that no longer exists.
        m_process.setWorkingDirectory(QCoreApplication::applicationDirPath());
        m_process.start(QCoreApplication::applicationFilePath(),
                        {QString::fromLatin1(kHolderFilter)});
        while (!m_output.contains("holding") && m_process.waitForReadyRead(30000))
            m_output += m_process.readAllStandardOutput();
    }
    ~FileHolder() {
        if (m_process.state() != QProcess::NotRunning)
            m_process.kill();
        m_process.waitForFinished();
    }
    FileHolder(const FileHolder&) = delete;
    FileHolder& operator=(const FileHolder&) = delete;

    bool holding() const { return m_output.contains("holding"); }
    // What the child said, for a failure message.
    std::string output() const {
        return (m_output + m_process.readAllStandardError()).toStdString();
    }
    // Ends the child; true when it had held the file to the end.
    bool release() {
        m_process.closeWriteChannel();
        return m_process.waitForFinished(30000) && m_process.exitStatus() == QProcess::NormalExit &&
               m_process.exitCode() == 0;
    }

private:
    mutable QProcess m_process;
    QByteArray m_output;
};

} // namespace tbx::test
