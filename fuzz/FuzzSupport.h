#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// What the fuzz targets share: a process set up once, a scratch folder in memory,
// and one way of reporting a finding.
namespace tbx::fuzz {

// Key-derivation rounds in fuzzing builds, so that an open costs microseconds; the
// seed files are made with the same.
inline constexpr int kKeyRounds = 2;
inline constexpr char kPassword[] = "741QRmoz86093";

// A Qt core application, the key rounds and the scratch folder; safe to call often.
void setUp();
// Set up for one input; afterwards the current folder is the fuzzer's again (a
// window makes the program folder current, and the fuzzer works with relative paths).
class Iteration {
public:
    Iteration();
    ~Iteration();
    Iteration(const Iteration&) = delete;
    Iteration& operator=(const Iteration&) = delete;

private:
    QString m_folder;
};

// A path in the scratch folder (in shared memory where there is some).
QString scratchPath(const QString& name);

QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);
// Removes a game file and whatever the engine may have left beside it.
void removeGameFile(const QString& path);

// Prints what went wrong and aborts, so the fuzzer keeps the input.
[[noreturn]] void finding(const QString& what);
// The first place two pictures differ, for a finding.
QString firstDifference(const QStringList& expected, const QStringList& actual);

} // namespace tbx::fuzz
