#pragma once

#include "app/FrmTombolix.h"

#include <QAbstractButton>
#include <QSvgRenderer>

namespace tbx::desktop {

// The large picture button left of the selection grid, clipped to an ellipse
// that grows during the opening animation.
class AutoButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit AutoButton(QWidget* parent);
    void sync(const FrmTombolix& form);

Q_SIGNALS:
    void hovered();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    QSvgRenderer m_normal;
    QSvgRenderer m_winner;
    AutoPicture m_picture = AutoPicture::Normal;
    EllipseBox m_clip;
    QColor m_back;
};

} // namespace tbx::desktop
