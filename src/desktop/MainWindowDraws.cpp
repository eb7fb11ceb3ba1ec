// The main window's draw-night windows: Nearest to Complete, Find Identical Picks,
// the Draw Log and the notice laid over the player grid, with the keys that open them.

#include "MainWindow.h"

#include "DrawLogWindow.h"
#include "EditorFrame.h"
#include "GridView.h"
#include "IdenticalWindow.h"
#include "NearestWindow.h"
#include "NoticeBar.h"

#include <QPushButton>
#include <QShortcut>

namespace tbx::desktop {

void MainWindow::addShortcuts() {
    const auto add = [this](QKeyCombination keys, auto command) {
        auto* shortcut = new QShortcut(QKeySequence(keys), this);
        connect(shortcut, &QShortcut::activated, this, [this, command] {
            if (m_form.enabled)
                forward([&] { command(m_form); });
        });
    };
    add(Qt::CTRL | Qt::SHIFT | Qt::Key_N, [](FrmTombolix& f) { f.infoBar.showNearest(); });
    add(Qt::CTRL | Qt::SHIFT | Qt::Key_I, [](FrmTombolix& f) { f.identicalWatch.showWindow(); });
    add(Qt::CTRL | Qt::SHIFT | Qt::Key_L, [](FrmTombolix& f) { f.infoBar.showDrawLog(); });

    m_identicalNotice = new NoticeBar(QStringLiteral("&Find Identical Picks..."), m_client);
    m_identicalNotice->actionButton()->setToolTip(QStringLiteral("Ctrl+Shift+I"));
    connect(m_identicalNotice, &NoticeBar::actionClicked, this,
            [this] { forward([&] { m_form.identicalWatch.showWindow(); }); });
    connect(m_identicalNotice, &NoticeBar::dismissed, this,
            [this] { forward([&] { m_form.identicalWatch.dismissNotice(); }); });
}

namespace {
// Opens a window beside the main one (made the first time), showing the game now.
template <typename Window> Window* showBeside(Window*& window, QWidget* parent, const Game& game) {
    if (!window)
        window = new Window(parent);
    window->refresh(game);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}
} // namespace

void MainWindow::showNearest() {
    showBeside(m_nearest, this, m_form.board.game());
}

void MainWindow::showDrawLog() {
    showBeside(m_drawLog, this, m_form.board.game());
}

void MainWindow::showIdentical() {
    const bool first = !m_identical;
    showBeside(m_identical, this, m_form.board.game());
    if (first) {
        connect(m_identical, &IdenticalWindow::goToLine, this, [this](int line) {
            if (!m_form.enabled)
                return;
            activateWindow();
            raise();
            forward([&] { m_form.identicalWatch.goToLine(line); });
        });
    }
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
