#pragma once

#include <QString>

namespace tbx {

// The help window: the program's own help pages, one page per topic.
class HelpViewer {
public:
    virtual ~HelpViewer() = default;
    // Shows page `topic` ("index" is the contents) of the help pages in `folder`,
    // opening the help window when it is closed and bringing it to the front.
    virtual void showHelp(const QString& folder, const QString& topic) = 0;
};

} // namespace tbx
