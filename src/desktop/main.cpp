#include "BatchOutput.h"
#include "DesktopPlatform.h"
#include "MainWindow.h"
#include "QtDialogs.h"
#include "QtPrinterSurface.h"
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
#include <QGuiApplication>
#include <QPalette>
#include <QStandardPaths>

#include <cstdio>

namespace {

void describe(QCommandLineParser& parser) {
    parser.setApplicationDescription(
        QStringLiteral("Tombolix runs a lottery pool: player lines, drawn numbers, matches.\n") +
        tbx::desktop::batchHelpText());
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("A Tombolix game (.tbx) to open."),
                                 QStringLiteral("[FILE]"));
}

void nameApplication() {
    QCoreApplication::setOrganizationName(QStringLiteral("Velmora"));
    QCoreApplication::setApplicationName(QStringLiteral("Tombolix"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TOMBOLIX_VERSION));
}

// --help and --version answer without a display; anything else needs the window.
bool wantsInformationOnly(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--")
            break;
        if (arg == "-h" || arg == "--help" || arg == "-?" || arg == "--help-all" || arg == "-v" ||
            arg == "--version")
            return true;
    }
    return false;
}

// Qt's own options, which QApplication takes off the command line; any other
// option the window does not know is a mistake.
void acceptQtOptions(QCommandLineParser& parser) {
    for (const char* name :
         {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry",
          "qwindowicon", "qwindowtitle", "geometry", "display", "style", "stylesheet", "session",
          "name", "title", "icon", "qmljsdebugger"}) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setValueName(QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : {"reverse", "widgetcount", "nograb", "dograb", "sync"}) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

// Batch runs speak only through their own messages on standard error; what Qt
// says on the way (a missing runtime folder, a painter that could not start) is
// not for the user of a command line.
void quietQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtFatalMsg) {
        std::fputs((message + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
        std::abort();
    }
}

} // namespace

int main(int argc, char* argv[]) {
    if (wantsInformationOnly(argc, argv)) {
        QCoreApplication core(argc, argv);
        nameApplication();
        QCoreApplication::setApplicationName(QStringLiteral("tombolix"));
        QCommandLineParser parser;
        describe(parser);
        parser.process(core); // prints and exits
        return 0;
    }

    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (tbx::desktop::batchKindOf(arguments)) {
        qInstallMessageHandler(quietQtMessages);
        QString error;
        const std::optional<tbx::desktop::BatchRequest> request =
            tbx::desktop::parseBatchRequest(arguments, error);
        if (!request) {
            std::fputs(("tombolix: " + error + "\n").toLocal8Bit().constData(), stderr);
            return 2;
        }
        // The text report and the workbook need no graphics at all.
        if (request->kind != tbx::desktop::BatchKind::PrintPdf) {
            QCoreApplication core(argc, argv);
            nameApplication();
            return tbx::desktop::runBatch(*request);
        }
        // The PDF needs fonts; no window is shown, so no display is needed.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QGuiApplication app(argc, argv);
        nameApplication();
        return tbx::desktop::runBatch(*request);
    }

    {
        // A mistyped option is answered before a window or a display is needed.
        QCommandLineParser parser;
        describe(parser);
        acceptQtOptions(parser);
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        if (!parser.parse(QStringList{QString::fromLocal8Bit(argv[0])} + arguments)) {
            std::fputs(("tombolix: " + parser.errorText() + "\n" + tbx::desktop::usageText())
                           .toLocal8Bit()
                           .constData(),
                       stderr);
            return 2;
        }
    }

    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        std::fputs("tombolix: no display to open the window on (try: xvfb-run -a tombolix)\n",
                   stderr);
        return 1;
    }
    QApplication app(argc, argv);
    nameApplication();
    QApplication::setDesktopFileName(QStringLiteral("tombolix"));

    QCommandLineParser parser;
    describe(parser);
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
    tbx::desktop::QtHelpViewer help;
    tbx::desktop::QtPrinterSurface printer;
    const tbx::Platform platform{
        dialogs,
        eventLoop,
        clock,
        random,
        settings,
        fileSystem,
        shell,
        sound,
        screen,
        help,
        printer,
        QCoreApplication::applicationDirPath(),
        commandLine,
        QCoreApplication::applicationFilePath(),
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation),
        tbx::desktop::userDataFolder()};

    const tbx::Colour face =
        tbx::desktop::fromQColor(QApplication::palette().color(QPalette::Window));
    tbx::FrmTombolix form(platform, face);
    tbx::desktop::MainWindow window(form);
    // Menus open at places in the client area, below the menu bar.
    dialogs.owner = window.clientArea();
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
