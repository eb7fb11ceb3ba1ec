/*
 * Turns mouse events into signals, each emitted before QToolButton handles the event, so directly
 * connected slots run ahead of the button's own reaction.
 */
#include "ToolButton.h"

#include <QMouseEvent>

namespace tbx::desktop {

ToolButton::ToolButton(QWidget* parent) : QToolButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, move events arrive only while a mouse button is held.
    setMouseTracking(true);
}

void ToolButton::mousePressEvent(QMouseEvent* event) {
    Q_EMIT mousePressed(event->button(), event->modifiers());
    QToolButton::mousePressEvent(event);
}

void ToolButton::mouseMoveEvent(QMouseEvent* event) {
    Q_EMIT hovered();
    QToolButton::mouseMoveEvent(event);
}

void ToolButton::enterEvent(QEnterEvent* event) {
    Q_EMIT hovered();
    QToolButton::enterEvent(event);
}

} // namespace tbx::desktop
