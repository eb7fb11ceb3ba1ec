#pragma once

#include "board/Controls.h"

#include <QFrame>
#include <QLineEdit>
#include <functional>

namespace tbx::desktop {

// The text box of an overlay editor. Keys and mouse clicks go to `input` before the
// box sees them; the box handles what `input` leaves (returns false for).
class EditorLine : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

    std::function<bool(QEvent*)> input;
    // The tool tip of the cell the box covers, as plain text, empty for none: asked
    // when the pointer rests on the box, which hides the cell's own tip.
    std::function<QString()> cellTip;

protected:
    bool event(QEvent* event) override;
};

// An overlay editor: a borderless frame holding one text box and a rounded outline.
class EditorFrame : public QFrame {
public:
    EditorFrame(QWidget* parent, Qt::Alignment align);

    // Brings the frame and its box in line with the model's frame, outline and boxes
    // (`focusBox` holds the text shown; both boxes' select-all requests count).
    void sync(const Frame& frame, const tbx::Shape& shape, const TextBox& box,
              const TextBox& focusBox, Colour textColour);

    EditorLine* edit = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    tbx::Shape m_shape;
    int m_selectionsSeen = 0;
};

} // namespace tbx::desktop
