// The main window's draw-night windows: Nearest to Complete, Find Identical Picks,
// the Draw Log and the notice laid over the player grid, with the keys that open them
// and where the windows open.

#include "MainWindow.h"

#include "ClickFrame.h"
#include "DrawLogWindow.h"
#include "EditorFrame.h"
#include "GridView.h"
#include "IdenticalWindow.h"
#include "NearestWindow.h"
#include "NoticeBar.h"
#include "WindowPlace.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>

namespace tbx::desktop {

namespace {
// The help page of each window.
const QString kNearestHelp = QStringLiteral("marking#nearest");
const QString kIdenticalHelp = QStringLiteral("players#identical");
const QString kDrawLogHelp = QStringLiteral("marking#drawlog");

QRect globalRect(const QWidget* w) {
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}
} // namespace

void MainWindow::addDrawKeys(QWidget* window) {
    const auto add = [this, window](QKeyCombination keys, auto command) {
        auto* shortcut = new QShortcut(QKeySequence(keys), window);
        connect(shortcut, &QShortcut::activated, this, [this, command] {
            if (m_form.enabled)
                forward([&] { command(m_form); });
        });
    };
    add(Qt::CTRL | Qt::SHIFT | Qt::Key_N, [](FrmTombolix& f) { f.infoBar.showNearest(); });
    add(Qt::CTRL | Qt::SHIFT | Qt::Key_I, [](FrmTombolix& f) { f.showIdenticalWindow(); });
    add(Qt::CTRL | Qt::SHIFT | Qt::Key_L, [](FrmTombolix& f) { f.infoBar.showDrawLog(); });
}

void MainWindow::addShortcuts() {
    addDrawKeys(this);
    m_identicalNotice = new NoticeBar(QStringLiteral("&Find Identical Picks..."), m_client);
    m_identicalNotice->actionButton()->setToolTip(QStringLiteral("Ctrl+Shift+I"));
    connect(m_identicalNotice, &NoticeBar::actionClicked, this,
            [this] { forward([&] { m_form.showIdenticalWindow(); }); });
    connect(m_identicalNotice, &NoticeBar::dismissed, this,
            [this] { forward([&] { m_form.identicalWatch.dismissNotice(); }); });
}

// The window's keys are the main window's for the three windows, with F1 for its own
// help page.
void MainWindow::prepareDrawWindow(QDialog* window, const QString& helpTopic) {
    addDrawKeys(window);
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), window);
    connect(help, &QShortcut::activated, this,
            [this, helpTopic] { forward([&] { m_form.toolbar.openHelp(helpTopic); }); });
    // The first time beside the main window, clear of its toolbar and grids; after that
    // where the user left it (a hidden window keeps its place while the program runs).
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect main = frameGeometry();
    const QMargins frame(geometry().left() - main.left(), geometry().top() - main.top(),
                         main.right() - geometry().right(), main.bottom() - geometry().bottom());
    const QSize size = window->size().grownBy(frame);
    QList<QRect> others;
    for (const QWidget* other :
         {static_cast<QWidget*>(m_nearest), static_cast<QWidget*>(m_identical),
          static_cast<QWidget*>(m_drawLog)}) {
        if (other && other != window && other->isVisible())
            others << other->frameGeometry();
    }
    const QPoint at = placeBeside(
        size, main, {globalRect(m_toolFrame), globalRect(m_gridNum), globalRect(m_gridData)},
        screen->availableGeometry(), others);
    window->move(at);
}

namespace {
// Opens a window (made the first time), showing the game now.
template <typename Window> bool showWindow(Window*& window, QWidget* parent, const Game& game) {
    const bool first = !window;
    if (first)
        window = new Window(parent);
    window->refresh(game);
    return first;
}

void bringUp(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}
} // namespace

void MainWindow::showNearest() {
    if (showWindow(m_nearest, this, m_form.board.game()))
        prepareDrawWindow(m_nearest, kNearestHelp);
    bringUp(m_nearest);
}

void MainWindow::showDrawLog() {
    if (showWindow(m_drawLog, this, m_form.board.game()))
        prepareDrawWindow(m_drawLog, kDrawLogHelp);
    bringUp(m_drawLog);
}

void MainWindow::showIdentical() {
    if (showWindow(m_identical, this, m_form.board.game())) {
        prepareDrawWindow(m_identical, kIdenticalHelp);
        connect(m_identical, &IdenticalWindow::goToLine, this, [this](int line) {
            if (!m_form.enabled)
                return;
            activateWindow();
            raise();
            forward([&] { m_form.paging.goToLine(line); });
            // None of the windows beside the main one hides the line gone to.
            for (QWidget* window :
                 {static_cast<QWidget*>(m_identical), static_cast<QWidget*>(m_nearest),
                  static_cast<QWidget*>(m_drawLog)}) {
                if (window)
                    keepEditorClearOf(window);
            }
        });
    }
    bringUp(m_identical);
}

// After Go to Line the list must not hide the line the editor went to.
void MainWindow::keepEditorClearOf(QWidget* window) {
    const EditorFrame* editor = m_nameEditor->isVisible() ? m_nameEditor : m_pickEditor;
    if (!editor->isVisible() || !window->isVisible())
        return;
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The whole line across the grid: its name, its count and its picks.
    const QRect grid = globalRect(m_gridData);
    const QRect box = globalRect(editor);
    const QRect line(grid.left(), box.top(), grid.width(), box.height());
    const QRect frame = window->frameGeometry();
    const QRect place =
        placeClearOf(frame, line, screen->availableGeometry(),
                     window->minimumSizeHint().height() + (frame.height() - window->height()));
    if (place.size() != frame.size())
        window->resize(window->width(), window->height() + place.height() - frame.height());
    if (place.topLeft() != frame.topLeft())
        window->move(place.topLeft());
}

void MainWindow::syncDrawWindows() {
    const Game& game = m_form.board.game();
    if (m_nearest && m_nearest->isVisible())
        m_nearest->refresh(game);
    if (m_identical && m_identical->isVisible())
        m_identical->refresh(game);
    if (m_drawLog && m_drawLog->isVisible())
        m_drawLog->refresh(game);
    // The notice never hides the editor the user is typing in.
    QRect editor;
    for (const QWidget* frame :
         {static_cast<QWidget*>(m_pickEditor), static_cast<QWidget*>(m_nameEditor)})
        if (frame->isVisible())
            editor = editor.united(frame->geometry());
    m_identicalNotice->show(m_form.identicalWatch.notice(), m_gridData->geometry(), editor);
}

} // namespace tbx::desktop
