#pragma once

#include "game/IdenticalPicks.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace tbx::desktop {

// Find Identical Picks: every group of lines holding the same picks, each line
// under its group. Go to Line (or a double-click, or Enter) takes the main
// window's editor to the chosen line. It follows the game while it is open; Copy
// puts the groups on the clipboard as plain text.
class IdenticalWindow : public QDialog {
    Q_OBJECT
public:
    explicit IdenticalWindow(QWidget* parent);

    // Shows `game` (nothing is rebuilt when what it shows is unchanged).
    void refresh(const Game& game);
    QString text() const { return m_text; }

    QTreeWidget* groupsView() const { return m_groups; }
    QPushButton* goButton() const { return m_go; }
    QPushButton* copyButton() const { return m_copy; }

Q_SIGNALS:
    // The user chose the line at `line` (game order).
    void goToLine(int line);

private:
    // The chosen line, or -1 when a group or nothing is chosen.
    int chosenLine() const;
    void goToChosen();
    void fitLineColumn();

    QTreeWidget* m_groups;
    QLabel* m_summary;
    QPushButton* m_go;
    QPushButton* m_copy;
    std::vector<IdenticalGroup> m_shown;
    std::vector<QString> m_shownNames;
    bool m_empty = true;
    QString m_text;
};

} // namespace tbx::desktop
