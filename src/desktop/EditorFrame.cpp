/*
 * Shows a framed one-line editor driven by form data. sync() copies place, colours, text and
 * selection into the widgets, and paintEvent() draws the outline from the shape stored there.
 * EditorLine offers key and mouse button events to its input callback before QLineEdit handles
 * them.
 */
#include "EditorFrame.h"

#include "PlainTip.h"
#include "WidgetStyle.h"

#include <QEvent>
#include <QPainter>
#include <QToolTip>

namespace tbx::desktop {

bool EditorLine::event(QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // A callback that returns true consumes the event; on false, or with no callback,
        // QLineEdit acts as usual.
        if (input && input(event))
            return true;
        break;
    case QEvent::ToolTip:
        if (cellTip) {
            const QString tip = cellTip();
            setToolTip(tip.isEmpty() ? QString() : plainTip(tip));
            // An empty tip also takes down one still showing, and the event ends here.
            if (tip.isEmpty()) {
                QToolTip::hideText();
                return true;
            }
        }
        break;
    default:
        break;
    }
    return QLineEdit::event(event);
}

EditorFrame::EditorFrame(QWidget* parent, Qt::Alignment align) : QFrame(parent) {
    edit = new EditorLine(this);
    edit->setFrame(false);
    edit->setAlignment(align | Qt::AlignVCenter);
    edit->setFont(uiFont(11, true));
    hide();
}

void EditorFrame::sync(const Frame& frame, const tbx::Shape& shape, const TextBox& box,
                       const TextBox& focusBox, Colour textColour) {
    place(this, frame.rect);
    m_shape = shape;
    setBackground(this, toQColor(frame.backColor));
    const QRect inner = toPixels(box.rect);
    if (edit->geometry() != inner)
        edit->setGeometry(inner);
    QPalette pal = edit->palette();
    // A box colour of 0 means the frame's colour is used.
    pal.setColor(QPalette::Base, toQColor(box.backColor == 0 ? frame.backColor : box.backColor));
    pal.setColor(QPalette::Text, toQColor(textColour));
    edit->setPalette(pal);
    // Setting the length limit rewrites the text (and drops the selection): only on change.
    const int maxLength = box.maxLength > 0 ? box.maxLength : 32767;
    // A limit of 0 or less has become 32767, QLineEdit's own default.
    if (edit->maxLength() != maxLength)
        edit->setMaxLength(maxLength);
    if (edit->isReadOnly() != box.locked)
        edit->setReadOnly(box.locked);
    // Set after the limit, which would cut the text. Equal text is left alone because setText()
    // moves the cursor.
    if (edit->text() != focusBox.text)
        edit->setText(focusBox.text);
    // The counters act as requests: a sum going from 3 to 4 selects once more. This follows
    // setText(), which would drop the selection.
    const int selections = box.selectAllCount + focusBox.selectAllCount;
    if (selections != m_selectionsSeen) {
        m_selectionsSeen = selections;
        edit->selectAll();
    }
    setVisible(frame.visible);
}

void EditorFrame::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(toQColor(m_shape.borderColor), m_shape.borderWidth));
    p.setBrush(Qt::NoBrush);
    const QRectF r(pxf(m_shape.rect.left), pxf(m_shape.rect.top), pxf(m_shape.rect.width),
                   pxf(m_shape.rect.height));
    // The half-pixel inset keeps a one-pixel pen inside the rectangle: a width of 100 is drawn
    // from 0.5 to 99.5.
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}

} // namespace tbx::desktop
