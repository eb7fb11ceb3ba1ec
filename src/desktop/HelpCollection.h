#pragma once

#include <QString>
#include <memory>

class QLockFile;
class QTemporaryDir;

namespace tbx::desktop {

// The help collection the help engine works on. The engine writes to its collection
// and keeps the search index in a folder beside it, while the help folder in the
// program folder may be read-only or shared by several users. So the engine gets a
// copy in the user's cache, one per content of the installed help, so that another
// version of the program never meets a stale index. A copy that another running
// Tombolix holds is not shared: this one then works on a private copy of its own, as it
// does when it cannot index with SQLite's full-text module.
class HelpCollection {
public:
    // The names the build gives the collection and the compressed help in the help folder.
    static const QString CollectionFileName;
    static const QString HelpFileName;

    HelpCollection();
    ~HelpCollection();
    HelpCollection(const HelpCollection&) = delete;
    HelpCollection& operator=(const HelpCollection&) = delete;

    // Prepares the copy of the collection in `helpFolder`; false when the folder holds
    // none. When no copy can be written anywhere, the installed collection itself is
    // used, read-only.
    bool prepare(const QString& helpFolder);
    // The collection file for the engine, empty until prepare succeeded.
    QString file() const { return m_file; }
    // False when the engine must leave the collection as it is.
    bool writable() const { return m_writable; }

private:
    bool copyInto(const QString& folder, const QString& helpFolder);

    std::unique_ptr<QLockFile> m_lock;
    std::unique_ptr<QTemporaryDir> m_private;
    QString m_file;
    bool m_writable = false;
};

} // namespace tbx::desktop
