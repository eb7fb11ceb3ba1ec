#pragma once

#include <QMenuBar>

namespace tbx::desktop {

// The window's menu bar: its only item has no caption and shows the disclaimer.
class BlankMenuBar : public QMenuBar {
    Q_OBJECT
public:
    explicit BlankMenuBar(QWidget* parent);

    // The blank item, for tests.
    QAction* blankItem() const { return m_blank; }

Q_SIGNALS:
    void blankClicked();

private:
    QAction* m_blank = nullptr;
};

} // namespace tbx::desktop
