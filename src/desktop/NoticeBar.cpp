/*
 * Lays a notice over part of a parent widget's area, with an action button and a dismiss button
 * that only emit signals. The constructor builds the row and leaves it hidden. The owner calls the
 * three-argument show(), which hides the bar for an empty text or else measures, places and raises
 * it. No layout follows the area, so the owner has to call again when the area changes.
 */
#include "NoticeBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

namespace tbx::desktop {

NoticeBar::NoticeBar(const QString& actionText, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("NoticeBar"));
    setStyleSheet(QStringLiteral("#NoticeBar { background: #fff4ce; border: 1px solid #c8a200;"
                                 " border-radius: 4px; }"
                                 "#NoticeBar QLabel { color: #000000; }"));
    auto* icon = new QLabel(this);
    const int size = style()->pixelMetric(QStyle::PM_SmallIconSize);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(size, size));
    m_label = new QLabel(this);
    m_label->setWordWrap(true);
    // Plain text keeps a notice that contains tags from being rendered as markup.
    m_label->setTextFormat(Qt::PlainText);
    m_action = new QPushButton(actionText, this);
    m_close = new QToolButton(this);
    m_close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    m_close->setAutoRaise(true);
    m_close->setToolTip(QStringLiteral("Dismiss"));
    m_close->setAccessibleName(QStringLiteral("Dismiss"));
    // The editors keep the keyboard; the bar's commands have keys of their own.
    for (QWidget* w : std::initializer_list<QWidget*>{m_action, m_close})
        w->setFocusPolicy(Qt::NoFocus);
    connect(m_action, &QPushButton::clicked, this, &NoticeBar::actionClicked);
    connect(m_close, &QToolButton::clicked, this, &NoticeBar::dismissed);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 4, 4);
    layout->addWidget(icon, 0, Qt::AlignTop);
    layout->addWidget(m_label, 1);
    layout->addWidget(m_action, 0, Qt::AlignVCenter);
    layout->addWidget(m_close, 0, Qt::AlignTop);
    hide();
}

void NoticeBar::show(const QString& text, const QRect& area, const QRect& keepClear) {
    if (text.isEmpty()) {
        hide();
        return;
    }
    if (m_label->text() != text)
        m_label->setText(text);
    const int margin = 6;
    const int width = area.width() - 2 * margin;
    // The wrapped label makes the height depend on the width; a negative answer means the layout
    // has no such dependence, and the size hint serves instead.
    int height = heightForWidth(width);
    if (height < 0)
        height = sizeHint().height();
    height = std::min(height, area.height() / 2);
    // QRect::bottom() is the last row inside, so an area of rows 0 to 299 and a bar 40 high give a
    // top of 299 - 6 - 40 = 253.
    QRect place(area.left() + margin, area.bottom() - margin - height, width, height);
    // The default keepClear is a null rectangle, which intersects nothing, so the bar then stays
    // at the bottom.
    if (place.intersects(keepClear))
        place.moveTop(area.top() + margin);
    setGeometry(place);
    raise();
    QFrame::show();
}

} // namespace tbx::desktop
