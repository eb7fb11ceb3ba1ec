#pragma once

#include "game/Nearest.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace tbx::desktop {

// Nearest to Complete: the lines by how many numbers they still need, and every
// number still to draw by the lines it would complete and advance. It follows the
// game as numbers are marked; Copy puts it on the clipboard as plain text.
class NearestWindow : public QDialog {
    Q_OBJECT
public:
    explicit NearestWindow(QWidget* parent);

    // Shows `game` (nothing is rebuilt when what it shows is unchanged).
    void refresh(const Game& game);
    // The list as Copy puts it on the clipboard.
    QString text() const { return m_text; }

    QTreeWidget* linesView() const { return m_lines; }
    QTreeWidget* numbersView() const { return m_numbers; }
    QPushButton* copyButton() const { return m_copy; }

private:
    QTreeWidget* m_lines;
    QTreeWidget* m_numbers;
    QLabel* m_summary;
    QPushButton* m_copy;
    Nearest m_shown;
    bool m_empty = true;
    QString m_text;
};

} // namespace tbx::desktop
