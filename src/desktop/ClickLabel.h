#pragma once

#include <QLabel>

namespace tbx::desktop {

// A label that reports every mouse press, a click of the left button (pressed and
// released on it) and the mouse moving over it.
class ClickLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickLabel(QWidget* parent);

Q_SIGNALS:
    void pressed();
    void clicked();
    void hovered();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    bool m_pressed = false;
};

} // namespace tbx::desktop
