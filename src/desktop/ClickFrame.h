#pragma once

#include <QFrame>

namespace tbx::desktop {

// A frame that reports a left-button press, and a left-button release, on its own
// background.
class ClickFrame : public QFrame {
    Q_OBJECT
public:
    explicit ClickFrame(QWidget* parent) : QFrame(parent) {}

Q_SIGNALS:
    void pressed();
    void released();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace tbx::desktop
