#pragma once

#include <QString>

namespace tbx {

// The desktop's "Open" action on a document.
class Shell {
public:
    virtual ~Shell() = default;
    virtual bool openDocument(const QString& path) = 0;
};

} // namespace tbx
