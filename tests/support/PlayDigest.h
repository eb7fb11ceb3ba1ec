#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace tbx {
class FrmTombolix;
}

namespace tbx::test {

// Paths as the user reads them with the play's folders taken out, so that a
// digest does not depend on where the temporary folders were made.
using RelativePaths = std::function<QString(QString)>;

// Everything a user can see of the window, one text per control or grid row: the
// board picture, the labels, the editors, the scroll bars, the toolbar buttons and
// every menu item with its visible, enabled and checked states, and the focus.
QStringList observableWindow(const FrmTombolix& f, const RelativePaths& relative);

// Every table of a game file as another program reading it would list it: the
// field names, then one text per record (NULL for a field that holds nothing).
// A file that cannot be read gives the reason instead.
QStringList savedTables(const QString& path, const QString& password);

// The SHA-256 of the lines, in hex.
QString digestOf(const QStringList& lines);

} // namespace tbx::test
