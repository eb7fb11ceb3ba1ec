/*
 * Turns mouse events into signals: a left press arms m_pressed, and the next release emits
 * clicked() only if it is the left button and still inside the label.
 */
#include "ClickLabel.h"

#include <QMouseEvent>

namespace tbx::desktop {

ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) {
    // Without tracking, Qt sends moves only while a button is held, so plain hovering would go
    // unnoticed.
    setMouseTracking(true);
}

void ClickLabel::mousePressEvent(QMouseEvent* event) {
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
    Q_EMIT pressed();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = m_pressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        Q_EMIT clicked();
}

void ClickLabel::mouseMoveEvent(QMouseEvent* event) {
    Q_EMIT hovered();
    QLabel::mouseMoveEvent(event);
}

void ClickLabel::enterEvent(QEnterEvent* event) {
    Q_EMIT hovered();
    QLabel::enterEvent(event);
}

} // namespace tbx::desktop
