#include "BenchGame.h"

#include <benchmark/benchmark.h>

namespace {

using tbx::FrmTombolix;

// 264 named lines of 20 picks with every third number drawn, kept in a game file
// path so the File menu looks into the per-game folder. Menus are dismissed.
struct ToolbarGame : BenchGame {
    ToolbarGame() {
        nameEveryLine();
        form.done(form.pickTools.quickPickAll());
        selectEvery(3);
        form.document.path = tp.programFolder() + QStringLiteral("/Largest.tbx");
        form.board.game().name = QStringLiteral("Largest");
        form.board.game().startDate = QDate(2003, 5, 5);
        form.calendar.markStartDate(QDate(2003, 5, 5));
    }
};

// Drawing one month of the calendar: the previous and next buttons in turn.
void BM_DrawCalendarMonth(benchmark::State& state) {
    ToolbarGame game;
    game.form.onCmdToolClick(tbx::ToolCalendar);
    int button = tbx::DateNext;
    for (auto _ : state) {
        game.form.onCmdDateClick(button);
        button = button == tbx::DateNext ? tbx::DatePrevious : tbx::DateNext;
    }
}
BENCHMARK(BM_DrawCalendarMonth)->Unit(benchmark::kMicrosecond);

// The toolbar's own work for the commands no other benchmark times: preparing and
// opening its menus, switching the marking mode, the about box, the help, the
// calendar, the information bar and the changing tool tips.
struct ToolbarCase {
    const char* name;
    void (*run)(FrmTombolix& f);
};

const ToolbarCase kCases[] = {
    {"FileMenu", [](FrmTombolix& f) { f.onCmdToolClick(tbx::ToolFileMenu); }},
    {"PlayerMenu", [](FrmTombolix& f) { f.onCmdToolClick(tbx::ToolPlayerMenu); }},
    {"PositionMenu", [](FrmTombolix& f) { f.onCmdToolClick(tbx::ToolPositionPlayers); }},
    {"OptionsMenu", [](FrmTombolix& f) { f.onCmdToolClick(tbx::ToolOptionsMenu); }},
    {"HighlightSelected", [](FrmTombolix& f) { f.onCmdToolClick(tbx::ToolHighlight); }},
    {"GridOptions", [](FrmTombolix& f) { f.onCmdToolClick(tbx::ToolGridOptions); }},
    {"ToolsMenu", [](FrmTombolix& f) { f.onCmdToolClick(tbx::ToolToolsMenu); }},
    {"Help", [](FrmTombolix& f) { f.onCmdToolClick(tbx::ToolHelp); }},
    {"AboutOpenAndClose",
     [](FrmTombolix& f) {
         f.onCmdToolClick(tbx::ToolAbout);
         f.onFrmAboutUnload();
     }},
    {"InformationMenu", [](FrmTombolix& f) { f.onCmdToolClick(tbx::ToolInfoMenu); }},
    {"WeeksMode", [](FrmTombolix& f) { f.onMenuClick(QStringLiteral("MnuInfos"), 2); }},
    {"CalendarOpenAndClose",
     [](FrmTombolix& f) {
         f.onCmdToolClick(tbx::ToolCalendar);
         f.onCmdToolClick(tbx::ToolCalendar);
     }},
    {"ToolTips",
     [](FrmTombolix& f) {
         f.onCmdToolMouseMove(tbx::ToolDeleteRow);
         f.onCmdToolMouseMove(tbx::ToolHighlight);
     }},
};

void BM_ToolbarCommand(benchmark::State& state) {
    const ToolbarCase& c = kCases[state.range(0)];
    state.SetLabel(c.name);
    ToolbarGame game;
    for (auto _ : state) {
        c.run(game.form);
        game.tp.dialogs.menus.clear();
        game.tp.help.shown.clear();
    }
}
BENCHMARK(BM_ToolbarCommand)
    ->DenseRange(0, static_cast<int>(std::size(kCases)) - 1)
    ->Unit(benchmark::kMicrosecond);

} // namespace
