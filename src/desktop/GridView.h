#pragma once

#include "board/Grid.h"

#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

namespace tbx::desktop {

// Paints one Grid cell by cell. It repaints only when the grid's change counter
// moved and the grid's Redraw is on.
class GridView : public QWidget {
    Q_OBJECT
public:
    // Rows from `visibleRows` on are never shown (the player grid pages by rotating its rows).
    GridView(const Grid& grid, QWidget* parent, int visibleRows = 1 << 20);

    // Brings the widget in line with the model; repaints when the grid changed.
    void sync();
    // The cell under a point in widget pixels; false outside every cell.
    bool cellAt(QPoint p, int* row, int* col) const;

    // Keys pressed on the grid go here before the widget sees them; true when taken.
    std::function<bool(QKeyEvent*)> keyInput;
    // The tool tip of a cell as plain text, empty for none.
    std::function<QString(int row, int col)> cellTip;

Q_SIGNALS:
    // `pos` is the pointer in widget pixels.
    void cellPressed(int row, int col, Qt::MouseButton button, Qt::KeyboardModifiers mods,
                     QPoint pos);
    // Whole lines: positive scrolls down.
    void wheelLines(int lines);
    // Something was dropped on the grid: the local files it named, in order (none when
    // it named no file).
    void filesDropped(const QStringList& paths);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // Where each of `count` rows or columns begins, in device pixels, and where the
    // last ends.
    std::vector<int> edges(int count, int (Grid::*size)(int) const, double scale) const;

    const Grid& m_grid;
    int m_visibleRows;
    std::uint64_t m_paintedChange = ~std::uint64_t{0};
    int m_wheelRemainder = 0;
};

} // namespace tbx::desktop
