/*
 * Gives fuzz targets a Qt application, a scratch folder and a common way to report failures. Setup
 * runs once per process, on first use by an Iteration or a scratch path, and later calls share its
 * folder. Failures go through finding, which ends the process.
 */
#include "FuzzSupport.h"

#include "files/Database.h"
#include "support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace tbx::fuzz {

namespace {

QTemporaryDir* scratch = nullptr;

} // namespace

void setUp() {
    if (scratch)
        return;
    test::prepareTestEnvironment();
    // QCoreApplication keeps references to argc and argv, so they are static and last as long as
    // the application does.
    static int argc = 1;
    static char name[] = "tombolix_fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    Database::setKeyDerivationRounds(kKeyRounds);
    // Files and the engine's copies of them live in memory where there is some.
    const QString memory = QStringLiteral("/dev/shm");
    // Must come before tempPath, which reads TMPDIR on Unix.
    if (QDir(memory).exists())
        qputenv("TMPDIR", memory.toLocal8Bit());
    const QString base = QDir::tempPath();
    scratch = new QTemporaryDir(base + QStringLiteral("/tombolix-fuzz-XXXXXX"));
    if (!scratch->isValid())
        finding(QStringLiteral("no scratch folder in ") + base);
}

// The working folder is noted before setup runs, and the destructor returns to it, so a change of
// folder during one iteration does not carry into the next.
Iteration::Iteration() : m_folder(QDir::currentPath()) {
    setUp();
}

Iteration::~Iteration() {
    QDir::setCurrent(m_folder);
}

QString scratchPath(const QString& name) {
    setUp();
    return scratch->filePath(name);
}

// An unreadable file and an empty one both give an empty array.
QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        finding(QStringLiteral("cannot write ") + path);
}

// The empty suffix is the game file itself; the others are SQLite's side files. A journal left
// behind could otherwise be applied to the next database written under the same name.
void removeGameFile(const QString& path) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

// Does not return: a fuzzing engine takes the abort as a crash and keeps the input that caused it.
void finding(const QString& what) {
    std::fprintf(stderr, "\n*** tombolix fuzz finding: %s\n", what.toLocal8Bit().constData());
    std::fflush(stderr);
    std::abort();
}

QString firstDifference(const QStringList& expected, const QStringList& actual) {
    for (qsizetype i = 0; i < std::max(expected.size(), actual.size()); ++i) {
        const QString e = expected.value(i, QStringLiteral("<none>"));
        const QString a = actual.value(i, QStringLiteral("<none>"));
        if (e != a)
            return QStringLiteral("line %1:\n  expected %2\n  actual   %3").arg(i).arg(e, a);
    }
    return QStringLiteral("none");
}

} // namespace tbx::fuzz
