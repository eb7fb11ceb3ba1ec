#include "Recall.h"

#include "app/FrmTombolix.h"
#include "platform/FileSystem.h"

#include <QDir>
#include <QFileInfo>

namespace tbx {

void Recall::checkFileAssociation() {}

void Recall::recallGame() {}

void Recall::fillRecallItem() {
    FileSystem& fs = f.platform.files;
    const QString last = f.settings.lastGame();
    if (last.isEmpty())
        return;
    // A path that names no mounted file system (the marker, a relative name, a
    // removed drive) is forgotten, as is a drive that does not answer.
    const bool answers = QDir::isAbsolutePath(last) &&
                         (fs.sameVolume(last, f.platform.programFolder) || fs.volumeReady(last));
    if (!answers) {
        f.settings.setLastGame(QString());
        return;
    }
    if (fs.exists(last)) {
        const QString name = QFileInfo(last).fileName();
        f.menus.MnuReCall[0].caption = name.left(name.size() - 4);
    }
}

bool Recall::getLongFilename() {
    const std::optional<QString> canonical = f.platform.files.canonicalPath(f.board.gameFilePath);
    if (!canonical)
        return false;
    f.board.gameFilePath = *canonical;
    return true;
}

} // namespace tbx
