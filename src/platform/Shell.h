#pragma once

#include <QString>

namespace tbx {

// The desktop's "Open" action on a document or a web address.
class Shell {
public:
    virtual ~Shell() = default;
    virtual bool openDocument(const QString& path) = 0;
    // Opens a web address in the desktop's browser.
    virtual bool openAddress(const QString& url) = 0;
    // Brings the desktop's caches of file types and programs up to date with the
    // files in a data folder; failures are ignored.
    virtual void updateDesktopDatabases(const QString& dataFolder) = 0;
};

} // namespace tbx
