#pragma once

#include "game/Game.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTableView;

namespace tbx::desktop {

class DrawLogModel;

// Draw Log: every number marked or unmarked, newest on top, with when, the game's
// week, and how (by hand, by the automatic draw, cleared). It follows the game as
// numbers are marked; Copy puts the log on the clipboard as CSV, oldest first.
class DrawLogWindow : public QDialog {
    Q_OBJECT
public:
    explicit DrawLogWindow(QWidget* parent);

    // Shows the log of `game`; only what was added since the last call is new work.
    void refresh(const Game& game);
    // The log as Copy puts it on the clipboard.
    QString text() const;

    QTableView* logView() const { return m_view; }
    QPushButton* copyButton() const { return m_copy; }

private:
    QTableView* m_view;
    DrawLogModel* m_model;
    QLabel* m_summary;
    QPushButton* m_copy;
    int m_counted = -1; // the entries the summary counts
};

} // namespace tbx::desktop
