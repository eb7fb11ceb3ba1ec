#include "DesktopPlatform.h"
#include "MainWindow.h"
#include "QtDialogs.h"
#include "Twips.h"
#include "app/FrmTombolix.h"
#include "platform/Clock.h"
#include "platform/EventLoop.h"
#include "platform/FileSystem.h"
#include "platform/Random.h"
#include "platform/SettingsStore.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QPalette>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Velmora"));
    QApplication::setApplicationName(QStringLiteral("Tombolix"));
    QApplication::setApplicationVersion(QStringLiteral(TOMBOLIX_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("tombolix"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Tombolix runs a lottery pool: player lines, drawn numbers, matches."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("A Tombolix game (.tbx) to open."),
                                 QStringLiteral("[FILE]"));
    parser.process(app);
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        std::fputs("tombolix: only one game file can be opened\n", stderr);
        return 2;
    }
    // A relative path names a file in the folder the program was started from.
    QString commandLine;
    if (!files.isEmpty())
        commandLine = QDir::current().absoluteFilePath(files.first());

    tbx::desktop::QtDialogs dialogs;
    tbx::QtEventLoop eventLoop;
    tbx::SystemClock clock;
    tbx::SystemRandom random(clock);
    tbx::QtSettingsStore settings;
    tbx::LocalFileSystem fileSystem;
    tbx::desktop::QtShell shell;
    tbx::desktop::QtSound sound;
    tbx::desktop::QtScreen screen;
    const tbx::Platform platform{
        dialogs,    eventLoop, clock, random, settings,
        fileSystem, shell,     sound, screen, QCoreApplication::applicationDirPath(),
        commandLine};

    const tbx::Colour face =
        tbx::desktop::fromQColor(QApplication::palette().color(QPalette::Window));
    tbx::FrmTombolix form(platform, face);
    tbx::desktop::MainWindow window(form);
    dialogs.owner = &window;
    dialogs.render = [&window] { window.render(); };
    eventLoop.render = [&window] { window.render(); };

    form.onLoad();
    if (form.ended)
        return 0;
    window.render();
    window.move(tbx::desktop::px(form.window.left), tbx::desktop::px(form.window.top));
    window.show();
    return QApplication::exec();
}
