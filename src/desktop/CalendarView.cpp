/*
 * Shows a month calendar made of child widgets over a painted picture. The constructor builds the
 * buttons, day cells and hint once; sync copies the form model into them and stores what
 * paintEvent draws, asking for a repaint when month, title, day names or marks change. Clicks and
 * pointer moves change nothing here: they go out as signals carrying the index of the button or
 * day.
 */
#include "CalendarView.h"

#include "ClickLabel.h"
#include "ToolButton.h"
#include "Twips.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace tbx::desktop {

namespace {

// Sized in pixels, not points, so the text keeps its proportion to the pixel rectangles whatever
// the screen's DPI.
QFont calendarFont(int pixels, bool bold) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

QRectF toPixelsF(const tbx::Rect& r) {
    return QRectF(pxf(r.left), pxf(r.top), pxf(r.width), pxf(r.height));
}

} // namespace

CalendarView::CalendarView(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    // Qt no longer clears the background, so paintEvent must cover the whole widget itself; its
    // first fill does that even when a month has no picture.
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();

    const char* icons[] = {":/icons/month-previous.svg", ":/icons/month-next.svg"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new ToolButton(this);
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(true);
        if (i < 2) {
            b->setIcon(QIcon(QString::fromUtf8(icons[i])));
            b->setIconSize(QSize(10, 12));
        } else {
            b->setFont(calendarFont(8, false));
        }
        connect(b, &QToolButton::clicked, this, [this, i] { Q_EMIT buttonClicked(i); });
        connect(b, &ToolButton::hovered, this,
                [this, i] { Q_EMIT hovered(CalendarPart::Button, i); });
        m_buttons[static_cast<size_t>(i)] = b;
    }

    // Can hold the keyboard focus without being seen: its one pixel lies outside the parent, which
    // clips its children. The buttons take no focus.
    m_focusHolder = new QWidget(this);
    m_focusHolder->setFocusPolicy(Qt::StrongFocus);
    m_focusHolder->setGeometry(-10, -10, 1, 1);

    // Cells count from 1, as sync's use of LblDay does, so slot 0 is left unfilled and dayCell(0)
    // gives null.
    for (int i = 1; i <= DayCells; ++i) {
        auto* cell = new ClickLabel(this);
        cell->setFont(calendarFont(11, true));
        cell->setAlignment(Qt::AlignCenter);
        cell->setCursor(Qt::PointingHandCursor);
        connect(cell, &ClickLabel::clicked, this, [this, i] { Q_EMIT dayClicked(i); });
        connect(cell, &ClickLabel::hovered, this,
                [this, i] { Q_EMIT hovered(CalendarPart::Day, i); });
        m_days[static_cast<size_t>(i)] = cell;
    }

    m_hint = new QLabel(this);
    m_hint->setFont(calendarFont(10, false));
    m_hint->setAlignment(Qt::AlignCenter);
    m_hint->setFrameShape(QFrame::Box);
    // sync raises the hint above its siblings, so without this it would take the clicks meant for
    // cells beneath it.
    m_hint->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_hint->setAutoFillBackground(true);
}

CalendarView::~CalendarView() = default;

QToolButton* CalendarView::button(int index) const {
    return index >= 0 && index < 3 ? m_buttons[static_cast<size_t>(index)] : nullptr;
}

QLabel* CalendarView::dayCell(int index) const {
    return index >= 1 && index <= DayCells ? m_days[static_cast<size_t>(index)] : nullptr;
}

QSvgRenderer* CalendarView::picture(int month) {
    if (month < 1 || month > 12)
        return nullptr;
    auto& slot = m_pictures[static_cast<size_t>(month)];
    // Loaded on first use and then kept: month 3 reads :/months/03.svg once. A drawing that fails
    // to load is kept too, so it is not tried again at each paint, and the caller gets null.
    if (!slot)
        slot = std::make_unique<QSvgRenderer>(
            QStringLiteral(":/months/%1.svg").arg(month, 2, 10, QLatin1Char('0')));
    return slot->isValid() ? slot.get() : nullptr;
}

void CalendarView::sync(const FrmTombolix& f) {
    const QRect geometry = toPixels(f.FrmDate.rect);
    if (this->geometry() != geometry)
        setGeometry(geometry);

    // Compared before the new values overwrite the old ones; the order matters.
    bool changed = m_month != f.ImgCal || m_title != f.LblDate[DateTitle].caption;
    m_month = f.ImgCal;
    m_title = f.LblDate[DateTitle].caption;
    const QStringList names =
        f.LblDate[DateHeader].caption.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    changed = changed || names != m_dayNames;
    m_dayNames = names;
    m_outlines = f.ShpDate;
    m_line = f.LineDate;
    m_titleRect = f.LblDate[DateTitle].rect;
    m_headerRect = f.LblDate[DateHeader].rect;

    for (int i = 0; i < 3; ++i) {
        QToolButton* b = m_buttons[static_cast<size_t>(i)];
        const Button& m = f.CmdDate[static_cast<size_t>(i)];
        const QRect r = toPixels(m.rect);
        if (b->geometry() != r)
            b->setGeometry(r);
        if (b->text() != m.caption)
            b->setText(m.caption);
        b->setToolButtonStyle(i < 2 ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
        b->setToolTip(m.toolTip);
    }

    const Label& hint = f.LblDate[DateHint];
    const QRect hintRect = toPixels(hint.rect);
    if (m_hint->geometry() != hintRect)
        m_hint->setGeometry(hintRect);
    if (m_hint->text() != hint.caption)
        m_hint->setText(hint.caption);
    QPalette hintPalette = m_hint->palette();
    hintPalette.setColor(QPalette::Window, toQColor(hint.backColor));
    hintPalette.setColor(QPalette::WindowText, Qt::black);
    m_hint->setPalette(hintPalette);
    m_hint->setVisible(hint.visible);
    m_hint->raise();

    for (int i = 1; i <= DayCells; ++i) {
        ClickLabel* cell = m_days[static_cast<size_t>(i)];
        // The model may hold fewer labels than there are cells. Its size counts slot 0, so 32
        // labels serve cells 1 to 31.
        if (static_cast<size_t>(i) >= f.LblDay.size()) {
            cell->hide();
            continue;
        }
        const Label& m = f.LblDay[static_cast<size_t>(i)];
        const QRect r = toPixels(m.rect);
        if (cell->geometry() != r)
            cell->setGeometry(r);
        if (cell->text() != m.caption)
            cell->setText(m.caption);
        cell->setToolTip(m.toolTip);
        QPalette pal = cell->palette();
        pal.setColor(QPalette::WindowText, toQColor(m.foreColor));
        cell->setPalette(pal);
        cell->setVisible(m.visible);
        // The mark is read from the colour: text in any colour but DayText counts as marked, and a
        // cell without text never does.
        const bool marked = m.foreColor != DayText && !m.caption.isEmpty();
        changed = changed || marked != m_marked[static_cast<size_t>(i)];
        m_marked[static_cast<size_t>(i)] = marked;
    }

    setVisible(f.FrmDate.visible);
    if (f.FrmDate.visible)
        raise();
    if (changed)
        update();
}

void CalendarView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(0x92, 0xB0, 0xB0));
    if (QSvgRenderer* svg = picture(m_month))
        svg->render(&p, QRectF(rect()));

    // Outlines: a dark edge, a light band, a fine inner line and the day area's box.
    auto outline = [&](const tbx::Shape& s, qreal inset) {
        QPen pen(toQColor(s.borderColor), s.borderWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // A pen straddles its path, so the path moves in by half the width: a border 4 wide moves
        // in 2 pixels and stays inside the shape.
        const qreal half = s.borderWidth / 2.0 + inset;
        p.drawRect(toPixelsF(s.rect).adjusted(half, half, -half, -half));
    };
    outline(m_outlines[1], 0);
    outline(m_outlines[0], 0);
    outline(m_outlines[2], 0);
    // Half a pixel in, a line one pixel wide fills whole pixels instead of blurring over two.
    const QRectF dayArea = toPixelsF(m_outlines[3].rect).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(toQColor(m_outlines[3].borderColor), 1));
    p.setBrush(QColor(255, 255, 255, 120));
    p.drawRoundedRect(dayArea, 6, 6);
    p.drawLine(QPointF(pxf(m_line.x1), pxf(m_line.y1) + 0.5),
               QPointF(pxf(m_line.x2), pxf(m_line.y2) + 0.5));

    // Long month names get a smaller font so the title stays between the month buttons.
    p.setPen(Qt::black);
    const QRectF titleRect = toPixelsF(m_titleRect);
    QFont titleFont = calendarFont(11, true);
    // Measures the title at 11, 10 and 9 pixels and settles for 8 unmeasured, so the loop ends
    // however long the title is.
    while (titleFont.pixelSize() > 8 &&
           QFontMetricsF(titleFont).horizontalAdvance(m_title) > titleRect.width())
        titleFont.setPixelSize(titleFont.pixelSize() - 1);
    p.setFont(titleFont);
    p.drawText(titleRect, Qt::AlignHCenter | Qt::AlignVCenter, m_title);
    p.setFont(calendarFont(11, true));

    // Day names over the day columns, Sunday first.
    if (m_dayNames.size() == DaysPerWeek && m_days[1]) {
        const QRectF header = toPixelsF(m_headerRect);
        for (int c = 0; c < DaysPerWeek; ++c) {
            // Place and width come from the first seven cells, so the names stay over their
            // columns if the cells move.
            const QRect cell = m_days[static_cast<size_t>(c + 1)]->geometry();
            const QRectF column(cell.left(), header.top(), cell.width(), header.height());
            p.drawText(column, Qt::AlignCenter, m_dayNames[c]);
        }
    }

    // The marked day sits on a dark disc so its cyan number reads on any picture.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1f, 0x2d, 0x3d));
    for (int i = 1; i <= DayCells; ++i) {
        if (!m_marked[static_cast<size_t>(i)])
            continue;
        const QRectF cell = QRectF(m_days[static_cast<size_t>(i)]->geometry());
        // A cell of 20 by 16 gives min(24, 19), a square of 19 centred on the cell.
        const qreal side = std::min(cell.width() + 4, cell.height() + 3);
        const QRectF disc(cell.center().x() - side / 2, cell.center().y() - side / 2, side, side);
        // Painted on the parent, so it lies beneath the cell's label and the number stays on top.
        p.drawRoundedRect(disc, 4, 4);
    }
}

void CalendarView::mouseMoveEvent(QMouseEvent* event) {
    Q_EMIT hovered(CalendarPart::Picture, 0);
    QWidget::mouseMoveEvent(event);
}

void CalendarView::enterEvent(QEnterEvent* event) {
    // Entry reports Frame and later moves report Picture, so a listener can tell the two apart.
    Q_EMIT hovered(CalendarPart::Frame, 0);
    QWidget::enterEvent(event);
}

} // namespace tbx::desktop
