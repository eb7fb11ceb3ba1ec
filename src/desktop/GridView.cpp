/*
 * Draws a Grid model in one widget and turns presses, wheel turns and drops into signals; the
 * model itself is never changed here. The owner calls sync() to bring the widget in line, which
 * schedules a paint, and paintEvent() notes the change count it draws, so the next sync() asks
 * again only after a further change. Painting places cells in device pixels through edges(), while
 * cellAt() adds up the same row and column sizes in logical pixels. Both stop at the visible row
 * limit.
 */
#include "GridView.h"

#include "PlainTip.h"
#include "Twips.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QUrl>
#include <QWheelEvent>

namespace tbx::desktop {

// Only a reference to the grid is kept, so the grid must outlive the view.
GridView::GridView(const Grid& grid, QWidget* parent, int visibleRows)
    : QWidget(parent), m_grid(grid), m_visibleRows(visibleRows) {
    // Qt then leaves the old pixels in place before a paint, so paintEvent() has to cover the
    // whole widget; its first fill does that, also below the last row.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
}

bool GridView::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress && keyInput && keyInput(static_cast<QKeyEvent*>(event)))
        return true;
    if (event->type() == QEvent::ToolTip && cellTip) {
        // The tip of the cell under the pointer; the widget shows it as its own.
        const auto* help = static_cast<QHelpEvent*>(event);
        int row = 0;
        int col = 0;
        // A point outside the cells gives an empty tip, the same as a cell without one.
        const QString tip = cellAt(help->pos(), &row, &col) ? cellTip(row, col) : QString();
        setToolTip(tip.isEmpty() ? QString() : plainTip(tip));
        // Without a text the event ends here, and a tip still open from the cell before is taken
        // down. Otherwise the base class shows the text just set.
        if (toolTip().isEmpty()) {
            QToolTip::hideText();
            return true;
        }
    }
    return QWidget::event(event);
}

void GridView::sync() {
    const QRect r = toPixels(m_grid.rect);
    if (geometry() != r)
        setGeometry(r);
    // While Redraw is off the change stays unpainted, and the first sync() after it is on again
    // catches up with all changes in one paint.
    if (m_grid.redraw() && m_grid.changeCount() != m_paintedChange)
        update();
}

// Walks the running sums of the sizes, each cell owning its left and top edge but not the right
// and bottom one. Rows of no height and hidden columns match no point. `row` and `col` are written
// only on success.
bool GridView::cellAt(QPoint p, int* row, int* col) const {
    double y = 0;
    int foundRow = -1;
    for (int r = 0; r < std::min(m_grid.rows(), m_visibleRows); ++r) {
        const double h = pxf(m_grid.rowHeight(r));
        if (p.y() >= y && p.y() < y + h) {
            foundRow = r;
            break;
        }
        y += h;
    }
    double x = 0;
    int foundCol = -1;
    for (int c = 0; c < m_grid.cols(); ++c) {
        const double w = pxf(m_grid.colWidth(c));
        if (w > 0 && p.x() >= x && p.x() < x + w) {
            foundCol = c;
            break;
        }
        x += w;
    }
    if (foundRow < 0 || foundCol < 0)
        return false;
    *row = foundRow;
    *col = foundCol;
    return true;
}

std::vector<int> GridView::edges(int count, int (Grid::*size)(int) const, double scale) const {
    // Each edge is rounded to a device pixel once, so every cell and every line starts
    // on a whole pixel at any scale, and a line is as thick as its neighbours.
    std::vector<int> out{0};
    // The running sum is rounded, not each size, so errors do not add up: rows of 17 logical
    // pixels at scale 1.5 end at 25.5, 51 and 76.5, giving the edges 0, 26, 51, 77. The result has
    // one entry more than `count`, which cellBox() in paintEvent() relies on.
    double at = 0;
    for (int i = 0; i < count; ++i) {
        at += pxf((m_grid.*size)(i));
        out.push_back(qRound(at * scale));
    }
    return out;
}

void GridView::paintEvent(QPaintEvent*) {
    m_paintedChange = m_grid.changeCount();
    QPainter p(this);
    p.fillRect(rect(), toQColor(m_grid.backColor()));

    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    font.setBold(m_grid.fontBold());
    p.setFont(font);

    const bool inset = m_grid.gridLines() == GridLinesInset;
    const QColor flatLine(0x70, 0x80, 0x80);
    const QColor light(0xF4, 0xF4, 0xF4);
    const QColor dark(0x60, 0x68, 0x68);

    // Cells and lines are laid out in device pixels: a line one logical pixel wide
    // would take one or two device pixels by where it falls at 1.5x.
    const double scale = devicePixelRatioF();
    // Whole device pixels, rounded down: 1 at scale 1.5, 2 at scale 2. The small addition keeps a
    // scale such as 1.995 from dropping to 1.
    const int line = std::max(1, int(scale + 0.01));
    const int rows = std::min(m_grid.rows(), m_visibleRows);
    const std::vector<int> ys = edges(rows, &Grid::rowHeight, scale);
    const std::vector<int> xs = edges(m_grid.cols(), &Grid::colWidth, scale);
    const auto cellBox = [&](int r, int c) {
        return QRect(xs[size_t(c)], ys[size_t(r)], xs[size_t(c) + 1] - xs[size_t(c)],
                     ys[size_t(r) + 1] - ys[size_t(r)]);
    };
    const int bottom = int(height() * scale);

    p.save();
    // Undoes the painter's own scaling, so that one unit is one device pixel until restore().
    p.scale(1 / scale, 1 / scale);
    for (int r = 0; r < rows && ys[size_t(r)] < bottom; ++r) {
        for (int c = 0; c < m_grid.cols(); ++c) {
            const QRect box = cellBox(r, c);
            if (box.width() <= 0)
                continue;
            p.fillRect(box, toQColor(m_grid.cell(r, c).back));
            if (inset) {
                // QRect::right() is the last column inside the box, hence the + 1. The light lines
                // stop one line width short, which leaves the dark corners whole.
                p.fillRect(QRect(box.right() - line + 1, box.top(), line, box.height()), dark);
                p.fillRect(QRect(box.left(), box.bottom() - line + 1, box.width(), line), dark);
                p.fillRect(QRect(box.left(), box.top(), line, box.height() - line), light);
                p.fillRect(QRect(box.left(), box.top(), box.width() - line, line), light);
            } else {
                p.fillRect(QRect(box.right() - line + 1, box.top(), line, box.height()), flatLine);
                p.fillRect(QRect(box.left(), box.bottom() - line + 1, box.width(), line), flatLine);
            }
        }
    }
    p.restore();

    for (int r = 0; r < rows && ys[size_t(r)] < bottom; ++r) {
        for (int c = 0; c < m_grid.cols(); ++c) {
            const Cell& cell = m_grid.cell(r, c);
            const QRect box = cellBox(r, c);
            if (box.width() <= 0 || cell.text.isEmpty())
                continue;
            // Text is drawn in logical pixels again, so the painter scales the 11 pixel font with
            // the screen.
            const QRectF logical(box.x() / scale, box.y() / scale, box.width() / scale,
                                 box.height() / scale);
            p.setPen(toQColor(cell.fore));
            const Qt::Alignment align = cell.alignment == AlignCentreCentre
                                            ? Qt::AlignCenter
                                            : (Qt::AlignLeft | Qt::AlignVCenter);
            p.drawText(logical.adjusted(3, 0, -3, 0), int(align), cell.text);
        }
    }
    if (hasFocus() && m_grid.rows() > 0 && m_grid.cols() > 0) {
        const QRectF cur(pxf(m_grid.cellLeft()), pxf(m_grid.cellTop()), pxf(m_grid.cellWidth()),
                         pxf(m_grid.cellHeight()));
        QPen pen(Qt::black, 1, Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // The half pixels put the one pixel pen onto whole pixels at scale 1: in a cell 20 wide it
        // covers columns 1 and 17, inside the grid lines.
        p.drawRect(cur.adjusted(1.5, 1.5, -2.5, -2.5));
    }
}

void GridView::mousePressEvent(QMouseEvent* event) {
    int row = 0;
    int col = 0;
    if (cellAt(event->position().toPoint(), &row, &col))
        Q_EMIT cellPressed(row, col, event->button(), event->modifiers(),
                           event->position().toPoint());
    QWidget::mousePressEvent(event);
}

} // namespace tbx::desktop

namespace tbx::desktop {

void GridView::wheelEvent(QWheelEvent* event) {
    // One notch (120) scrolls three lines, as list views do.
    m_wheelRemainder += event->angleDelta().y();
    // Division truncates towards zero, so fine steps add up in both directions: three of 40 make
    // one notch and emit -3, while -150 emits 3 and keeps -30 for the next event.
    const int notches = m_wheelRemainder / 120;
    m_wheelRemainder -= notches * 120;
    if (notches != 0)
        Q_EMIT wheelLines(-notches * 3);
    event->accept();
}

// Any drop is taken: the window decides what it does with it, even with no file in it.
void GridView::dragEnterEvent(QDragEnterEvent* event) {
    event->acceptProposedAction();
}

void GridView::dragMoveEvent(QDragMoveEvent* event) {
    event->acceptProposedAction();
}

void GridView::dropEvent(QDropEvent* event) {
    QStringList paths;
    if (event->mimeData()) {
        for (const QUrl& url : event->mimeData()->urls()) {
            // Web addresses and other links are passed over, so the list may be empty; the signal
            // goes out all the same.
            if (url.isLocalFile())
                paths << url.toLocalFile();
        }
    }
    event->acceptProposedAction();
    Q_EMIT filesDropped(paths);
}

} // namespace tbx::desktop
