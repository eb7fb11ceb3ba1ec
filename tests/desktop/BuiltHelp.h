#pragma once

#include "desktop/HelpWindow.h"
#include "platform/Platform.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>

namespace tbx::test {

// The help folder the build makes: the pages, the compressed help and the collection.
inline QString builtHelp() {
    return QStringLiteral(TOMBOLIX_HELP_DIR);
}

// The built help copied into a program folder of a test's own.
inline void installHelp(const QString& programFolder) {
    const QString to = programFolder + QStringLiteral("/help");
    ASSERT_TRUE(QDir().mkpath(to));
    const QDir from(builtHelp());
    for (const QString& name : from.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(from.filePath(name), to + QLatin1Char('/') + name))
            << name.toStdString();
}

inline QString shownPage(const desktop::HelpWindow* help) {
    return help->browser()->source().fileName();
}

// `base` with the real help window in place of the recording one.
inline Platform withHelp(const Platform& base, HelpViewer& viewer) {
    return Platform{base.dialogs,     base.eventLoop,
                    base.clock,       base.random,
                    base.settings,    base.files,
                    base.shell,       base.sound,
                    base.screen,      viewer,
                    base.printer,     base.programFolder,
                    base.commandLine, base.executablePath,
                    base.dataFolder,  base.userDataFolder};
}

} // namespace tbx::test
