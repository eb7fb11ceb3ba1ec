#pragma once

#include <QSvgRenderer>
#include <QTimer>
#include <QWidget>

namespace tbx::desktop {

// The about box's picture: the drawing drum, its ring of numbered balls turning
// slowly around the Tombolix emblem while the box is shown.
class AboutWheel : public QWidget {
    Q_OBJECT
public:
    explicit AboutWheel(QWidget* parent);

    QSize sizeHint() const override { return QSize(120, 120); }
    qreal angle() const { return m_angle; }
    bool turning() const { return m_timer.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QSvgRenderer m_ring;
    QSvgRenderer m_face;
    QTimer m_timer;
    qreal m_angle = 0;
};

} // namespace tbx::desktop
