#include "ClickFrame.h"

#include <QMouseEvent>

namespace tbx::desktop {

void ClickFrame::mousePressEvent(QMouseEvent* event) {
    // Presses that a child ignored arrive here too; only the frame's own background counts.
    if (event->button() == Qt::LeftButton && !childAt(event->position().toPoint())) {
        event->accept();
        Q_EMIT pressed();
        return;
    }
    QFrame::mousePressEvent(event);
}

void ClickFrame::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && !childAt(event->position().toPoint())) {
        event->accept();
        Q_EMIT released();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

} // namespace tbx::desktop
