#include "GridView.h"

#include "Twips.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>
#include <QToolTip>
#include <QUrl>
#include <QWheelEvent>

namespace tbx::desktop {

GridView::GridView(const Grid& grid, QWidget* parent, int visibleRows)
    : QWidget(parent), m_grid(grid), m_visibleRows(visibleRows) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::ClickFocus);
}

namespace {
// A plain text as a tool tip, never read as markup: a text the tip would take for
// markup (a name that starts like a tag) is escaped.
QString plainTip(const QString& text) {
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<nobr>") + text.toHtmlEscaped() + QStringLiteral("</nobr>");
}
} // namespace

bool GridView::event(QEvent* event) {
    if (event->type() == QEvent::KeyPress && keyInput && keyInput(static_cast<QKeyEvent*>(event)))
        return true;
    if (event->type() == QEvent::ToolTip && cellTip) {
        // The tip of the cell under the pointer; the widget shows it as its own.
        const auto* help = static_cast<QHelpEvent*>(event);
        int row = 0;
        int col = 0;
        const QString tip = cellAt(help->pos(), &row, &col) ? cellTip(row, col) : QString();
        // A tip holds players' names: shown as they are typed, never as markup.
        setToolTip(tip.isEmpty() ? QString() : plainTip(tip));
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
    if (m_grid.redraw() && m_grid.changeCount() != m_paintedChange)
        update();
}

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

    double y = 0;
    for (int r = 0; r < std::min(m_grid.rows(), m_visibleRows) && y < height(); ++r) {
        const double h = pxf(m_grid.rowHeight(r));
        double x = 0;
        for (int c = 0; c < m_grid.cols(); ++c) {
            const double w = pxf(m_grid.colWidth(c));
            if (w <= 0)
                continue;
            const Cell& cell = m_grid.cell(r, c);
            const QRectF box(x, y, w, h);
            p.fillRect(box, toQColor(cell.back));
            if (!cell.text.isEmpty()) {
                p.setPen(toQColor(cell.fore));
                const Qt::Alignment align = cell.alignment == AlignCentreCentre
                                                ? Qt::AlignCenter
                                                : (Qt::AlignLeft | Qt::AlignVCenter);
                p.drawText(box.adjusted(3, 0, -3, 0), int(align), cell.text);
            }
            if (inset) {
                p.setPen(QPen(dark, 1));
                p.drawLine(QPointF(x + w - 0.5, y), QPointF(x + w - 0.5, y + h));
                p.drawLine(QPointF(x, y + h - 0.5), QPointF(x + w, y + h - 0.5));
                p.setPen(QPen(light, 1));
                p.drawLine(QPointF(x + 0.5, y), QPointF(x + 0.5, y + h - 1));
                p.drawLine(QPointF(x, y + 0.5), QPointF(x + w - 1, y + 0.5));
            } else {
                p.setPen(QPen(flatLine, 1));
                p.drawLine(QPointF(x + w - 0.5, y), QPointF(x + w - 0.5, y + h));
                p.drawLine(QPointF(x, y + h - 0.5), QPointF(x + w, y + h - 0.5));
            }
            x += w;
        }
        y += h;
    }
    if (hasFocus() && m_grid.rows() > 0 && m_grid.cols() > 0) {
        const QRectF cur(pxf(m_grid.cellLeft()), pxf(m_grid.cellTop()), pxf(m_grid.cellWidth()),
                         pxf(m_grid.cellHeight()));
        QPen pen(Qt::black, 1, Qt::DotLine);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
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
            if (url.isLocalFile())
                paths << url.toLocalFile();
        }
    }
    event->acceptProposedAction();
    Q_EMIT filesDropped(paths);
}

} // namespace tbx::desktop
