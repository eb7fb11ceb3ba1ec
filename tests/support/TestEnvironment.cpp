/*
 * Fills in only the environment variables the caller left unset, then switches QStandardPaths to
 * test mode.
 */
#include "TestEnvironment.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdlib>

namespace tbx::test {

void prepareTestEnvironment() {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // Static, so the folder outlives this call and is removed at exit, not on return.
    static QTemporaryDir runtime;
    if (!std::getenv("XDG_RUNTIME_DIR") && runtime.isValid()) {
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner);
        setenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit().constData(), 1);
    }
    QStandardPaths::setTestModeEnabled(true);
}

} // namespace tbx::test
