// The main window's input routing: focus between the model and the widgets, the key
// preview, the editors' and the number grid's keys, and the window's own events.
#include "ImportPreviewDialog.h"
#include "MainWindow.h"

#include "AboutDialog.h"
#include "AutoButton.h"
#include "BlankMenuBar.h"
#include "CalendarView.h"
#include "ClickFrame.h"
#include "ClickLabel.h"
#include "EditorFrame.h"
#include "GridView.h"
#include "KeyMapping.h"
#include "PrintDialog.h"
#include "ToolButton.h"
#include "Twips.h"
#include "WidgetStyle.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

namespace tbx::desktop {

// The reverse of the switch in syncFocus(): a control named in one needs its entry in the other,
// or focus would travel one way only. The editors are matched by their inner line edit, not their
// frame, and a tool button also carries its index.
Focus MainWindow::focusOf(const QObject* widget) const {
    if (widget == m_pickEditor->edit)
        return {FocusTarget::TxtNumf, 0};
    if (widget == m_nameEditor->edit)
        return {FocusTarget::TxtPlayerf, 0};
    if (widget == m_gridNum)
        return {FocusTarget::GridNum, 0};
    if (widget == m_gridData)
        return {FocusTarget::GridData, 0};
    if (widget == m_scrollHgt)
        return {FocusTarget::ScrollHgt, 0};
    if (widget == m_scrollPage)
        return {FocusTarget::ScrollPage, 0};
    if (widget == m_auto)
        return {FocusTarget::CmdAuto, 0};
    if (widget == m_hideButton)
        return {FocusTarget::CmdHide, 0};
    if (widget == m_startDate)
        return {FocusTarget::CmbStart, 0};
    if (widget == m_calendar->focusHolder())
        return {FocusTarget::CmdDate3, 0};
    for (int i = 0; i < ToolCount; ++i) {
        if (widget == m_tools[static_cast<size_t>(i)])
            return {FocusTarget::CmdTool, i};
    }
    return {};
}

// Moves the keyboard focus only when the model's focus differs from the one last handled.
// Rendering again with the same focus therefore leaves the caret and the selection in an editor
// alone.
void MainWindow::syncFocus() {
    const Focus& focus = m_form.focus;
    if (focus == m_shownFocus)
        return;
    m_shownFocus = focus;
    QWidget* target = nullptr;
    switch (focus.target) {
    case FocusTarget::TxtNumf:
        target = m_pickEditor->edit;
        break;
    case FocusTarget::TxtPlayerf:
        target = m_nameEditor->edit;
        break;
    case FocusTarget::GridNum:
        target = m_gridNum;
        break;
    case FocusTarget::GridData:
        target = m_gridData;
        break;
    case FocusTarget::ScrollHgt:
        target = m_scrollHgt;
        break;
    case FocusTarget::ScrollPage:
        target = m_scrollPage;
        break;
    case FocusTarget::CmdAuto:
        target = m_auto;
        break;
    case FocusTarget::CmdHide:
        target = m_hideButton;
        break;
    case FocusTarget::CmbStart:
        target = m_startDate;
        break;
    case FocusTarget::CmdDate3:
        target = m_calendar->focusHolder();
        break;
    case FocusTarget::CmdTool:
        // An index outside the tool buttons lands on the nearest one: -1 gives button 0, and
        // ToolCount gives the last.
        target = m_tools[static_cast<size_t>(std::clamp(focus.index, 0, ToolCount - 1))];
        break;
    default:
        break;
    }
    // A hidden target is passed over and the focus stays where it is. An editor that gains the
    // focus here has its text selected, so the next character typed replaces it.
    if (target && target->isVisible()) {
        target->setFocus(Qt::OtherFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(target))
            edit->selectAll();
    }
}

// Keys of the other top-level windows drop out at the first test, because their window() is not
// this one.
bool MainWindow::previewKey(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != this)
        return false;
    // A key goes to the control with the focus and, while ignored, on to its parents: the
    // window previews it at the first of these only.
    const QWidget* focused = focusWidget();
    // For example, a key the editor's line edit ignores is offered to its frame next. The frame is
    // an ancestor of the focused widget, so the key is not previewed twice.
    if (w != focused && w->isAncestorOf(focused))
        return false;
    const auto* ke = static_cast<QKeyEvent*>(event);
    const int code = modelKeyCode(ke);
    // Zero means the key has no code in the model, so it goes to the control without a preview.
    if (code == 0)
        return false;
    const int shift = modelShift(ke->modifiers());
    bool swallowed = false;
    // Repeated presses of a held key all reach the model, but the releases that auto-repeat puts
    // between them do not. The model gets one key-up, when the key is really let go.
    if (event->type() == QEvent::KeyPress) {
        forward([&] { swallowed = m_form.onFormKeyDown(code, shift); });
    } else if (!ke->isAutoRepeat()) {
        forward([&] { swallowed = m_form.onFormKeyUp(code, shift); });
    }
    return swallowed;
}

// The key code is tried first, and a key taken there never arrives as a character as well.
// Otherwise the character passes the form's handler, which can stop it by returning 0, before the
// grid's. A character counts as handled even when the form stopped it; a key with neither a taken
// code nor a character is left to the widget.
bool MainWindow::numberGridKey(QEvent* event) {
    const auto* ke = static_cast<QKeyEvent*>(event);
    const int code = modelKeyCode(ke);
    const int shift = modelShift(ke->modifiers());
    const int ch = modelChar(ke);
    bool handled = false;
    forward([&] {
        if (code != 0 && m_form.onGridNumKeyDown(code, shift)) {
            handled = true;
            return;
        }
        if (ch != 0) {
            const int passed = m_form.onFormKeyPress(ch);
            if (passed != 0)
                m_form.onGridNumKeyPress(passed);
            handled = true;
        }
    });
    return handled;
}

// A key press runs through onEditorKeyDown, onFormKeyPress and onEditorKeyPress in that order, and
// each can end the chain. A character that comes out as 0 is swallowed; any other result lets the
// line edit process its own event.
bool MainWindow::editorEvent(EditorKind kind, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* ke = static_cast<QKeyEvent*>(event);
        const int code = modelKeyCode(ke);
        const int shift = modelShift(ke->modifiers());
        bool swallowed = false;
        forward([&] {
            swallowed = code != 0 && m_form.onEditorKeyDown(kind, code, shift);
            int ch = swallowed ? 0 : modelChar(ke);
            if (ch != 0) {
                ch = m_form.onFormKeyPress(ch);
                if (ch != 0)
                    ch = m_form.onEditorKeyPress(kind, ch);
                swallowed = ch == 0;
            }
        });
        // A refused or finished key may have moved the focus away from this editor.
        const QLineEdit* edit = (kind == EditorKind::Pick ? m_pickEditor : m_nameEditor)->edit;
        // forward() has already rendered, so the editor may be hidden or without the focus by now.
        // Reporting the key as consumed keeps it from also being typed into the box the user has
        // just left.
        return swallowed || edit->window()->focusWidget() != edit || !edit->isVisible();
    }
    case QEvent::KeyRelease: {
        const auto* ke = static_cast<QKeyEvent*>(event);
        if (ke->isAutoRepeat())
            return false;
        const int code = modelKeyCode(ke);
        const int shift = modelShift(ke->modifiers());
        if (code != 0)
            forward([&] { m_form.onEditorKeyUp(kind, code, shift); });
        // Never consumed, so the line edit sees the release too.
        return false;
    }
    case QEvent::MouseButtonPress: {
        // The right button belongs to the model (the line menu); the box keeps the rest.
        const MouseButton button = modelButton(static_cast<QMouseEvent*>(event)->button());
        if (button != MouseButton::Right)
            return false;
        forward([&] { m_form.onEditorMouseDown(kind, button); });
        return true;
    }
    case QEvent::MouseButtonDblClick:
        // Consumed, so the line edit does not select the word under the pointer as it would by
        // itself.
        forward([&] { m_form.onEditorDblClick(kind); });
        return true;
    default:
        return false;
    }
}

void MainWindow::mousePressEvent(QMouseEvent* event) {
    // A press on the client area itself (no control under it) is a click on the window.
    const QWidget* under = childAt(event->position().toPoint());
    if ((!under || under == m_client) && modelButton(event->button()) == MouseButton::Left)
        forward([&] { m_form.onFormClick(); });
    QWidget::mousePressEvent(event);
}

void MainWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_form.visible = true;
    if (!m_activated) {
        // Set once and never cleared here, so hiding and showing the window again does not repeat
        // onActivate(). The zero timer delays that call until control is back in the event loop.
        m_activated = true;
        // The first activation starts the opening animation once the window is on screen.
        QTimer::singleShot(0, this, [this] { forward([&] { m_form.onActivate(); }); });
    }
}

// The position goes straight to the model without forward(), so dragging the window does not
// render it at every step.
void MainWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // The window's outer corner, as the window was placed at start-up.
    m_form.onMove(twips(x()), twips(y()));
}

// The model decides whether the window may close, and ignoring the event keeps it open. Once the
// model has ended, the close passes without asking again.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (m_form.ended) {
        event->accept();
        return;
    }
    bool close = false;
    forward([&] { close = m_form.onQueryUnload(); });
    if (close)
        event->accept();
    else
        event->ignore();
}

void MainWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // Minimizing passes true; any other change of window state, such as restoring or maximizing,
    // passes false.
    if (event->type() == QEvent::WindowStateChange)
        forward([&] { m_form.onResize(isMinimized()); });
}

bool MainWindow::confirmImport(const ImportPreview& preview) {
    ImportPreviewDialog dialog(preview, this);
    return dialog.exec() == QDialog::Accepted;
}

// The order matters: input to a disabled window is dropped before the key preview can hand it to
// the model, and focus changes are looked at last.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    const bool input = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                       type == QEvent::MouseButtonDblClick || type == QEvent::KeyPress ||
                       type == QEvent::KeyRelease || type == QEvent::Wheel;
    if (input && !m_form.enabled) {
        // A disabled window takes no input, without greying every control.
        auto* w = qobject_cast<QWidget*>(watched);
        // isAncestorOf() holds only within one window, so a dialog whose parent is this window
        // still takes input while the model is disabled.
        if (w && (w == this || isAncestorOf(w)))
            return true;
    }
    // The window sees every key first, whichever control has the focus.
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && previewKey(watched, event))
        return true;
    // Focus changes during a render are not reported back as if the user had made them.
    if (type == QEvent::FocusIn && !m_rendering) {
        const Focus target = focusOf(watched);
        if (target.target != FocusTarget::None && !(target == m_form.focus)) {
            // Recorded before forwarding, so the render that follows finds nothing to move and
            // does not select the text of an editor just clicked into. If the model settles on
            // another focus, the two differ and syncFocus() moves it there.
            m_shownFocus = target;
            forward([&] { m_form.setFocus(target.target, target.index); });
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tbx::desktop
