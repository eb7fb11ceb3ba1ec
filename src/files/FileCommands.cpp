#include "FileCommands.h"

#include "app/FrmTombolix.h"
#include "platform/FileSystem.h"

namespace tbx {

bool FileCommands::save() {
    return false;
}

std::optional<QString> FileCommands::prepareGameFolder() {
    const Board& b = f.board;
    if (b.gameFilePath.isEmpty())
        return std::nullopt;
    FileSystem& fs = f.platform.files;
    const QString folder = f.platform.programFolder + QLatin1Char('/') + b.gameName.trimmed();
    if (!fs.isDir(folder) || fs.list(folder, QStringLiteral("*")).isEmpty())
        fs.makeDir(folder);
    return folder;
}

} // namespace tbx
