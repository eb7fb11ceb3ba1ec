#pragma once

#include "app/FrmTombolix.h"
#include "platform/Random.h"
#include "support/BoardSetup.h"
#include "support/Doubles.h"

#include <QPoint>

// The main window over the test doubles (with a real random generator), started
// and grown to the largest game: 264 lines of 20 picks.
struct BenchGame {
    BenchGame() : form(platform()) {
        form.onLoad();
        form.visible = true;
        form.onActivate();
        while (form.Timer2.enabled)
            form.onTimer2Tick();
        tbx::Board& b = form.board;
        b.applyPlayerColumns(20);
        while (b.GridData.rows() < tbx::MaxRows)
            form.gameShape.addRow(tbx::AddRowMode::AtEnd);
        form.gameShape.setScrollRange();
    }

    // Every line gets a player; the editor is reloaded so it holds no stale text. Growing
    // the game left the grid's current cell on its last line, away from the editor: the
    // editor would load that cell and then write it over the first line's name at the
    // next click, so the current cell goes back under the editor first.
    void nameEveryLine() {
        tbx::Board& b = form.board;
        for (int r = 0; r < b.GridData.rows(); ++r)
            tbx::test::putCell(b, r, 1, QStringLiteral(" Player %1").arg(r));
        b.GridData.setCurrent(b.editRow, b.editCol);
        form.editors.refreshCellEditor();
    }

    // Picks written straight into the game, one line holding pick(row, column).
    template <typename F> void writePicks(F pick) {
        tbx::Board& b = form.board;
        for (int r = 0; r < b.GridData.rows(); ++r) {
            for (int c = 2; c < b.GridData.cols(); ++c)
                tbx::test::putCell(b, r, c, QString::number(pick(r, c)));
            b.LstPlayer.append(QStringLiteral("1"));
        }
    }

    // Clicks the numbers first, first + step, ... as a user would.
    void click(int number) {
        const tbx::NumberCell nc = tbx::Board::numberCell(number);
        form.onGridNumMouseDown(tbx::MouseButton::Left, 0, nc.row, nc.col, QPoint());
    }
    void selectEvery(int step, int first = 1) {
        for (int n = first; n <= tbx::HighestNumberMax; n += step)
            click(n);
    }

    tbx::test::TestPlatform tp;
    tbx::SystemRandom random{tp.clock};
    tbx::FrmTombolix form;

private:
    tbx::Platform platform() {
        const tbx::Platform p = tp.platform();
        return tbx::Platform{p.dialogs,     p.eventLoop,      p.clock,      random,
                             p.settings,    p.files,          p.shell,      p.sound,
                             p.screen,      p.help,           p.printer,    p.programFolder,
                             p.commandLine, p.executablePath, p.dataFolder, p.userDataFolder};
    }
};
