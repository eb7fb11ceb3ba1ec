#include "HelpCollection.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLockFile>
#include <QPluginLoader>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace tbx::desktop {

const QString HelpCollection::CollectionFileName = QStringLiteral("tombolix.qhc");
const QString HelpCollection::HelpFileName = QStringLiteral("tombolix.qch");

namespace {

// Copied under another name and then renamed, so that a copy cut short is never
// taken for a whole one. The copy is the user's to write, whatever the installed
// file allows.
bool copyWhole(const QString& from, const QString& to) {
    if (QFileInfo::exists(to))
        return true;
    const QString part = to + QStringLiteral(".part");
    QFile::remove(part);
    if (!QFile::copy(from, part))
        return false;
    QFile::setPermissions(part, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                    QFile::WriteUser);
    if (QFile::rename(part, to))
        return true;
    QFile::remove(part);
    return false;
}

// Names the installed help by its content: a rebuilt help gets a copy of its own.
QString contentKey(const QString& helpFolder) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const QString& name : {HelpCollection::HelpFileName, HelpCollection::CollectionFileName}) {
        QFile file(helpFolder + QLatin1Char('/') + name);
        if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
            return {};
    }
    return QString::fromLatin1(hash.result().toHex().left(16));
}

// The game files' SQLCipher lives in this process too and lends its functions to every
// SQLite user loaded after it, Qt's SQL driver included; but SQLCipher is built without
// the full-text module the help's search index is made of. Loaded first with its own
// libraries ahead of the process's (deep binding), the driver keeps the system's SQLite
// it was built for. False when that could not be done: the sanitizers' runtime, for one,
// refuses such a load, and there the search finds nothing.
bool keepSqlDriverOnItsOwnSqlite() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return false;
#else
    static QPluginLoader driver;
    if (!driver.isLoaded()) {
        const QString path = QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                             QStringLiteral("/sqldrivers/libqsqlite.so");
        if (!QFileInfo::exists(path))
            return false;
        driver.setFileName(path);
        driver.setLoadHints(QLibrary::DeepBindHint | QLibrary::PreventUnloadHint);
        driver.load();
    }
    return driver.isLoaded();
#endif
}

} // namespace

HelpCollection::HelpCollection() = default;
HelpCollection::~HelpCollection() = default;

bool HelpCollection::prepare(const QString& helpFolder) {
    m_lock.reset();
    m_private.reset();
    m_file.clear();
    m_writable = false;
    const QString installed = helpFolder + QLatin1Char('/') + CollectionFileName;
    if (!QFileInfo::exists(installed) ||
        !QFileInfo::exists(helpFolder + QLatin1Char('/') + HelpFileName))
        return false;

    // An index made without the full-text module stays with this run: it would spoil
    // the shared copy for every later one.
    const bool fullText = keepSqlDriverOnItsOwnSqlite();
    const QString key = contentKey(helpFolder);
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (fullText && !key.isEmpty() && !cache.isEmpty()) {
        const QString folder = cache + QStringLiteral("/help/") + key;
        if (QDir().mkpath(folder)) {
            auto lock = std::make_unique<QLockFile>(folder + QStringLiteral(".lock"));
            // Only a lock whose program has ended is taken over, however old it is.
            lock->setStaleLockTime(0);
            if (lock->tryLock(0) && copyInto(folder, helpFolder)) {
                m_lock = std::move(lock);
                return true;
            }
        }
    }
    auto own = std::make_unique<QTemporaryDir>();
    if (own->isValid() && copyInto(own->path(), helpFolder)) {
        m_private = std::move(own);
        return true;
    }
    // Contents and index still work; the search finds nothing without its index.
    m_file = installed;
    return true;
}

bool HelpCollection::copyInto(const QString& folder, const QString& helpFolder) {
    // The help file first: a collection in the folder means that both are there.
    const QString to = folder + QLatin1Char('/');
    const QString from = helpFolder + QLatin1Char('/');
    if (!copyWhole(from + HelpFileName, to + HelpFileName) ||
        !copyWhole(from + CollectionFileName, to + CollectionFileName))
        return false;
    m_file = to + CollectionFileName;
    m_writable = true;
    return true;
}

} // namespace tbx::desktop
