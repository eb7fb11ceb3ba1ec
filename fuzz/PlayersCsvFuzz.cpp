// Any bytes as a players file, read against games of every shape. Reading never fails
// but with a reason; an acceptable file adds its players as the game stores them, within
// 264 lines; and those players written out as a players file read back the same, as do
// the lines of the bytes typed as names.
//
// Input: a first byte choosing the game's pick columns and highest number and how many
// lines its players already take, then the file.
#include "game/PlayersCsv.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace tbx;

namespace {

void check(bool holds) {
    if (!holds)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    static const int kColumns[] = {5, 6, 10, 15, 20};
    const uint8_t shape = data[0];
    const int columns = kColumns[shape % 5];
    const int highest = HighestNumberMin + (shape / 5) % 30;
    Game game(columns, MinRows, highest);
    const int players = (shape >> 5) * 37; // 0 to 259 lines taken
    while (game.lineCount() < players)
        game.lines.push_back(PlayerLine{{}, std::vector<Pick>(static_cast<size_t>(columns))});
    for (int i = 0; i < players; ++i)
        game.lines[static_cast<size_t>(i)].name = QStringLiteral("P");

    const QByteArray file(reinterpret_cast<const char*>(data + 1),
                          static_cast<qsizetype>(size - 1));

    // The lines of the input typed as names: as the game stores them, they go out and
    // come back unchanged, but for those holding a character no players file takes.
    Game typed(columns, MinRows, highest);
    std::vector<QString> names;
    for (const QString& text : QString::fromUtf8(file).split(QLatin1Char('\n'))) {
        const QString name = Game::storedName(text);
        if (name.isEmpty() || std::any_of(name.begin(), name.end(), [](QChar ch) {
                return ch.category() == QChar::Other_Control;
            }))
            continue;
        if (names.size() == typed.lines.size())
            break;
        typed.lines[names.size()].name = name;
        names.push_back(name);
    }
    const PlayersImport typedBack =
        readPlayersCsv(writePlayersCsv(typed), Game(columns, MinRows, highest));
    check(typedBack.acceptable() == !names.empty() && typedBack.players.size() == names.size());
    for (size_t i = 0; i < typedBack.players.size(); ++i)
        check(typedBack.players[i].name == names[i]);
    const PlayersImport import = readPlayersCsv(file, game);
    for (const CsvRefusal& problem : import.problems())
        check(!problem.reason.isEmpty());
    if (!import.acceptable())
        return 0;
    const std::vector<int> positions = addPlayers(game, import);
    check(positions.size() == import.players.size());
    check(game.lineCount() <= MaxRows);
    for (size_t i = 0; i < positions.size(); ++i) {
        const PlayerLine& line = game.lines[static_cast<size_t>(positions[i])];
        check(line.isPlayer() && line.name == Game::storedName(line.name));
        check(static_cast<int>(line.picks.size()) == columns);
        for (const Pick& pick : line.picks)
            check(pick.number >= 0 && pick.number <= highest);
    }

    // What was added comes back from the file the export writes, and that file
    // written again is the same file: the export and the import are exact inverses.
    Game added(columns, MinRows, highest);
    added.lines.clear();
    for (int position : positions)
        added.lines.push_back(game.lines[static_cast<size_t>(position)]);
    const QByteArray exported = writePlayersCsv(added);
    const PlayersImport back = readPlayersCsv(exported, Game(columns, MinRows, highest));
    check(back.acceptable() && back.players.size() == import.players.size());
    for (size_t i = 0; i < back.players.size(); ++i) {
        check(back.players[i].name == import.players[i].name);
        check(back.players[i].picks == import.players[i].picks);
    }
    Game again(columns, MinRows, highest);
    addPlayers(again, back);
    check(writePlayersCsv(again) == exported);
    return 0;
}
