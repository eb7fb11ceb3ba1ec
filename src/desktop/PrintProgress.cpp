/*
 * Draws a progress picture from a copy of the model. sync() places and shows the widget, and asks
 * for a repaint only when the text, its position or the filled width has changed.
 */
#include "PrintProgress.h"

#include "Twips.h"
#include "WidgetStyle.h"

#include <QPainter>

namespace tbx::desktop {

namespace {
const QColor Navy(0, 0, 128);
}

PrintProgress::PrintProgress(QWidget* parent) : QWidget(parent) {
    setFont(uiFont(11));
    hide();
}

void PrintProgress::sync(const ProgressPicture& model) {
    place(this, model.rect);
    setVisible(model.visible);
    if (model.text != m_shown.text || model.filled != m_shown.filled ||
        model.textLeft != m_shown.textLeft) {
        m_shown = model;
        update();
    }
}

void PrintProgress::paintEvent(QPaintEvent*) {
    // The picture is built in an opaque image, where the bitwise mode works on plain colour
    // values.
    QImage image(size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(font());
    p.setPen(Navy);
    const double x =
        m_shown.textLeft ? pxf(*m_shown.textLeft) : pxf(m_shown.rect.width) / 2 - pxf(110);
    p.drawText(QPointF(x, p.fontMetrics().ascent()), m_shown.text);
    // Not-xor with navy: white turns navy and navy text turns white.
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    // In hex, navy is 000080 and its inverse FFFF7F; xor with white gives 000080, and xor with
    // navy text gives FFFFFF.
    p.fillRect(QRectF(-1, -1, pxf(m_shown.filled) + 1, height() + 1), Navy);
    p.end();
    QPainter(this).drawImage(0, 0, image);
}

} // namespace tbx::desktop
