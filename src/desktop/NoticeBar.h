#pragma once

#include <QFrame>

class QLabel;
class QPushButton;
class QToolButton;

namespace tbx::desktop {

// A notice laid over the foot of the player grid: what the program wants the
// user to know without stopping the work, with a button to act on it and one to
// dismiss it. It never takes the focus from the editors.
class NoticeBar : public QFrame {
    Q_OBJECT
public:
    NoticeBar(const QString& actionText, QWidget* parent);

    // Shows `text` over the bottom of `area` (in the parent's coordinates), or over
    // its top when it would cover `keepClear` there; hides the bar when `text` is empty.
    void show(const QString& text, const QRect& area, const QRect& keepClear = {});

    QLabel* label() const { return m_label; }
    QPushButton* actionButton() const { return m_action; }
    QToolButton* closeButton() const { return m_close; }

Q_SIGNALS:
    void actionClicked();
    void dismissed();

private:
    QLabel* m_label;
    QPushButton* m_action;
    QToolButton* m_close;
};

} // namespace tbx::desktop
