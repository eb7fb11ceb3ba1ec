#pragma once

#include <QFrame>

namespace tbx::desktop {

// A frame that reports a left-button press on its own background.
class ClickFrame : public QFrame {
    Q_OBJECT
public:
    explicit ClickFrame(QWidget* parent) : QFrame(parent) {}

Q_SIGNALS:
    void pressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

} // namespace tbx::desktop
