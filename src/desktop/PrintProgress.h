#pragma once

#include "app/print/FrmPrint.h"

#include <QWidget>

namespace tbx::desktop {

// The print dialog's progress picture: the percentage in navy on white, the part
// done filled navy with the text turning white over it.
class PrintProgress : public QWidget {
    Q_OBJECT
public:
    explicit PrintProgress(QWidget* parent);
    void sync(const ProgressPicture& model);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ProgressPicture m_shown;
};

} // namespace tbx::desktop
