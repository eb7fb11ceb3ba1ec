#include "GameFile.h"

namespace tbx {

bool GameFile::openGameDatabase(const QString& path) {
    Q_UNUSED(path);
    return false;
}

void GameFile::loadGame() {}

bool GameFile::saveGame() {
    return false;
}

void GameFile::closeDatabase() {}

} // namespace tbx
