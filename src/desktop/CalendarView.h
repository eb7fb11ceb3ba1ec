#pragma once

#include "app/FrmTombolix.h"

#include <QSvgRenderer>
#include <QWidget>
#include <array>
#include <memory>

class QLabel;
class QToolButton;

namespace tbx::desktop {

class ClickLabel;
class ToolButton;

// The start-date calendar FrmDate: the month's picture, its outlines, title and
// day names, the month buttons and the 38 day cells. It paints the model's
// calendar and reports clicks and mouse moves.
class CalendarView : public QWidget {
    Q_OBJECT
public:
    explicit CalendarView(QWidget* parent);
    ~CalendarView() override;

    void sync(const FrmTombolix& form);

    // Holds the keyboard focus while the calendar is open (CmdDate(3)).
    QWidget* focusHolder() const { return m_focusHolder; }
    QToolButton* button(int index) const;
    QLabel* dayCell(int index) const;
    QString title() const { return m_title; }

Q_SIGNALS:
    void buttonClicked(int index);
    void dayClicked(int index);
    void hovered(tbx::CalendarPart part, int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;

private:
    QSvgRenderer* picture(int month);

    std::array<ToolButton*, 3> m_buttons{};
    QWidget* m_focusHolder = nullptr;
    QLabel* m_hint = nullptr;
    std::array<ClickLabel*, DayCells + 1> m_days{}; // 0 unused, like the template
    std::array<std::unique_ptr<QSvgRenderer>, 13> m_pictures;
    int m_month = 0;
    QString m_title;
    QStringList m_dayNames;
    std::array<tbx::Shape, 4> m_outlines{};
    tbx::Line m_line{};
    tbx::Rect m_titleRect{};
    tbx::Rect m_headerRect{};
    // Cells whose day is marked get a dark backing so the cyan number stands out.
    std::array<bool, DayCells + 1> m_marked{};
};

} // namespace tbx::desktop
