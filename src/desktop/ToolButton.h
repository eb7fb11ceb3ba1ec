#pragma once

#include <QToolButton>

namespace tbx::desktop {

// A toolbar button that also reports every mouse press (any button) and the mouse
// moving over it, so the window can run its mouse-down and mouse-move handlers.
class ToolButton : public QToolButton {
    Q_OBJECT
public:
    explicit ToolButton(QWidget* parent);

Q_SIGNALS:
    void mousePressed(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    void hovered();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
};

} // namespace tbx::desktop
