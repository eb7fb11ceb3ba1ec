/*
 * Draws a picture button cut to an ellipse, with its state copied from the form model. sync places
 * the button and stores picture, clip box and back colour, renewing the mask and repainting only
 * when one of those three differs; paintEvent draws from the stored values. Pointer entry and
 * movement both go out as hovered.
 */
#include "AutoButton.h"

#include "Twips.h"

#include <QPainter>
#include <QPainterPath>

namespace tbx::desktop {

AutoButton::AutoButton(QWidget* parent)
    : QAbstractButton(parent), m_normal(QStringLiteral(":/auto-normal.svg")),
      m_winner(QStringLiteral(":/auto-winner.svg")) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Without tracking, move events come only while a mouse button is held.
    setMouseTracking(true);
}

void AutoButton::mouseMoveEvent(QMouseEvent* event) {
    Q_EMIT hovered();
    QAbstractButton::mouseMoveEvent(event);
}

void AutoButton::enterEvent(QEnterEvent* event) {
    Q_EMIT hovered();
    QAbstractButton::enterEvent(event);
}

void AutoButton::sync(const FrmTombolix& form) {
    const QRect r = toPixels(form.CmdAuto.rect);
    if (geometry() != r)
        setGeometry(r);
    setVisible(form.CmdAuto.visible);
    setToolTip(form.CmdAuto.toolTip);
    const QColor back = toQColor(form.CmdAuto.backColor);
    if (form.autoPicture != m_picture || !(form.autoClip == m_clip) || back != m_back) {
        m_picture = form.autoPicture;
        m_clip = form.autoClip;
        m_back = back;
        // The box is in pixels of the button; clip to the ellipse it bounds.
        const QRect box(QPoint(m_clip.x1, m_clip.y1), QPoint(m_clip.x2 - 1, m_clip.y2 - 1));
        // The mask also bounds the mouse: clicks outside the ellipse miss the button. QRect's
        // corners are inclusive, hence the minus one above: x1 0 and x2 100 give a width of 100.
        setMask(QRegion(box, QRegion::Ellipse));
        update();
    }
}

void AutoButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath ellipse;
    ellipse.addEllipse(QRectF(QPointF(m_clip.x1, m_clip.y1), QPointF(m_clip.x2, m_clip.y2)));
    p.fillPath(ellipse, m_back);
    QSvgRenderer& picture = m_picture == AutoPicture::Winner ? m_winner : m_normal;
    const int side = std::min(width(), height());
    const QRectF target((width() - side) / 2.0, (height() - side) / 2.0, side, side);
    picture.render(&p, target);
    if (isDown()) {
        p.fillPath(ellipse, QColor(0, 0, 0, 40));
    }
    if (hasFocus()) {
        QPen pen(QColor(0x40, 0x40, 0x40), 1, Qt::DotLine);
        p.setPen(pen);
        p.drawEllipse(QRectF(target).adjusted(6, 6, -6, -6));
    }
}

} // namespace tbx::desktop
