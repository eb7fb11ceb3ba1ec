/*
 * Turns one SVG drawing beneath a still one. A timer runs while the widget is shown; each tick
 * advances the angle and asks for a repaint, which draws the ring at that angle and then the face
 * over it.
 */
#include "AboutWheel.h"

#include <QPainter>

#include <cmath>

namespace tbx::desktop {

namespace {
constexpr int kFrameMs = 40;
// 3 degrees every 40 ms makes 120 steps, about 4.8 seconds a turn.
constexpr qreal kDegreesPerFrame = 3.0;
} // namespace

AboutWheel::AboutWheel(QWidget* parent)
    : QWidget(parent), m_ring(QStringLiteral(":/about/ring.svg")),
      m_face(QStringLiteral(":/about/face.svg")) {
    setFixedSize(sizeHint());
    m_timer.setInterval(kFrameMs);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_angle = std::fmod(m_angle + kDegreesPerFrame, 360.0);
        update();
    });
}

void AboutWheel::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_timer.start();
}

void AboutWheel::hideEvent(QHideEvent* event) {
    m_timer.stop();
    QWidget::hideEvent(event);
}

void AboutWheel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const qreal side = std::min(width(), height());
    const QRectF box((width() - side) / 2, (height() - side) / 2, side, side);
    p.save();
    p.translate(box.center());
    p.rotate(m_angle);
    // Moves the origin back, so the turn is about the centre.
    p.translate(-box.center());
    m_ring.render(&p, box);
    p.restore();
    m_face.render(&p, box);
}

} // namespace tbx::desktop
