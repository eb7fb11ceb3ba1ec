// Any bytes as a players file, read against games of every shape. Reading never fails
// but with a reason; an acceptable file adds its players as the game stores them, within
// 264 lines; and those players written out as a players file read back the same.
//
// Input: a first byte choosing the game's pick columns and highest number and how many
// lines its players already take, then the file.
#include "game/PlayersCsv.h"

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

    // What was added comes back from the file the export writes.
    Game added(columns, MinRows, highest);
    added.lines.clear();
    for (int position : positions)
        added.lines.push_back(game.lines[static_cast<size_t>(position)]);
    const PlayersImport back =
        readPlayersCsv(writePlayersCsv(added), Game(columns, MinRows, highest));
    check(back.acceptable() && back.players.size() == import.players.size());
    for (size_t i = 0; i < back.players.size(); ++i) {
        check(back.players[i].name == import.players[i].name);
        check(back.players[i].picks == import.players[i].picks);
    }
    return 0;
}
