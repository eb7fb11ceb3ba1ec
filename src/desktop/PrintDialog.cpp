/*
 * Shows the state of m_form.printDialog in widgets and hands user input back to it. The
 * constructor builds the controls once, mostly without captions; sync() then copies captions,
 * values, enabled states, visibility and focus from the model. Input travels the other way through
 * send(), from signal handlers and from the event filter, and a later sync() shows what the model
 * made of it. m_syncing marks the time when widgets change because of the model, and send() drops
 * events during it. The dialog never closes itself: it hides when sync() finds the model's dialog
 * not visible.
 */
#include "PrintDialog.h"

#include "PrintProgress.h"
#include "Twips.h"
#include "WidgetStyle.h"

#include "board/Keys.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace tbx::desktop {

namespace {

QFont dialogFont() {
    return uiFont(11);
}

// Places a widget at a point in twips, at its natural size.
void placeAt(QWidget* w, int x, int y) {
    // Captions are still empty when the constructor calls this, so for captioned controls the size
    // is provisional and sync() adjusts it again.
    w->adjustSize();
    w->move(px(x), px(y));
}

// Sizes a caption to its text, keeping it clear of the box it names: a caption
// wider than the room before the box moves left.
void fitCaption(QWidget* caption, int x, const QWidget* box) {
    caption->adjustSize();
    const int gap = 3;
    // The smaller left edge wins. With the box at 100 and a caption 50 wide, the right limit gives
    // 100 - 3 - 50 = 47, so a caption meant for 60 moves to 47 and one meant for 30 stays.
    caption->move(std::min(px(x), box->x() - gap - caption->width()), caption->y());
}

} // namespace

// Positions are fixed and scaled by px() and place(), with no layouts, so a control's place is
// changed by editing its numbers here. The form is held by reference and must outlive the dialog.
PrintDialog::PrintDialog(FrmTombolix& form, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_form(form) {
    setModal(false);
    setFont(dialogFont());
    const FrmPrint& d = form.printDialog;
    setFixedSize(px(d.rect.width), px(d.rect.height));

    m_status = new QLabel(this);
    m_status->setAlignment(Qt::AlignCenter);
    m_status->setFont(uiFont(11, true));
    place(m_status, {45, 120, 4440, 195});
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    place(rule, {285, 398, 3925, 15});
    m_progress = new PrintProgress(this);

    m_frame = new QGroupBox(this);
    m_frame->setFont(uiFont(11, true));
    place(m_frame, {180, 600, 3015, 1080});
    for (int i = 0; i < 2; ++i) {
        m_options[static_cast<size_t>(i)] = new QRadioButton(m_frame);
        m_options[static_cast<size_t>(i)]->setFont(dialogFont());
        placeAt(m_options[static_cast<size_t>(i)], 240, i == 0 ? 270 : 630);
        // clicked comes from the user and not from setChecked(), so sync() can set the option
        // without the model hearing of it.
        connect(m_options[static_cast<size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { send([&] { m_form.printDialog.onOptPrintClick(i); }); });
        m_rangeLabels[static_cast<size_t>(i)] = new QLabel(m_frame);
        m_rangeLabels[static_cast<size_t>(i)]->setFont(dialogFont());
        placeAt(m_rangeLabels[static_cast<size_t>(i)], i == 0 ? 1200 : 2100, 690);
        QLineEdit* box = new QLineEdit(m_frame);
        box->setFont(dialogFont());
        box->setAlignment(Qt::AlignCenter);
        box->setContextMenuPolicy(Qt::NoContextMenu);
        place(box, {i == 0 ? 1620 : 2370, 640, 360, 285});
        m_range[static_cast<size_t>(i)] = box;
        m_rangeLabels[static_cast<size_t>(i)]->setBuddy(box);
        const PrintControl control = i == 0 ? PrintControl::TxtFrom : PrintControl::TxtTo;
        // textEdited, unlike textChanged, is not emitted by setText(), so text written by
        // syncBox() does not return to the model as typing.
        connect(box, &QLineEdit::textEdited, this, [this, control](const QString& t) {
            send([&] { m_form.printDialog.onChange(control, t); });
        });
        // The map ties each input widget to its model name; the event filter and the focus step in
        // sync() both depend on it, so a control left out gets neither.
        m_controls[box] = control;
        m_controls[m_options[static_cast<size_t>(i)]] =
            i == 0 ? PrintControl::OptAll : PrintControl::OptRows;
    }

    m_comments = new QCheckBox(this);
    placeAt(m_comments, 435, 1760);
    m_grid = new QCheckBox(this);
    placeAt(m_grid, 435, 2060);
    for (QCheckBox* box : {m_comments, m_grid}) {
        const PrintControl control = box == m_grid ? PrintControl::ChkGrid : PrintControl::ChkCom;
        connect(box, &QCheckBox::clicked, this, [this, control](bool on) {
            send([&] { m_form.printDialog.onChkClick(control, on ? 1 : 0); });
        });
        m_controls[box] = control;
    }
    m_copiesLabel = new QLabel(this);
    placeAt(m_copiesLabel, 1995, 1980);
    m_copies = new QLineEdit(this);
    m_copies->setAlignment(Qt::AlignCenter);
    m_copies->setContextMenuPolicy(Qt::NoContextMenu);
    place(m_copies, {2550, 1935, 360, 285});
    m_copiesLabel->setBuddy(m_copies);
    connect(m_copies, &QLineEdit::textEdited, this, [this](const QString& t) {
        send([&] { m_form.printDialog.onChange(PrintControl::TxtCopies, t); });
    });
    m_controls[m_copies] = PrintControl::TxtCopies;

    const std::array<Rect, 4> places{Rect{3285, 675, 1095, 300}, Rect{3285, 1035, 1095, 300},
                                     Rect{3285, 1400, 1095, 300}, Rect{3280, 1935, 1095, 300}};
    const std::array<PrintControl, 4> controls{PrintControl::CmdPrint, PrintControl::CmdPrintFile,
                                               PrintControl::CmdComments, PrintControl::CmdClose};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(this);
        // In a QDialog an auto-default button is pressed by Enter typed elsewhere; with this off,
        // Enter in a text box only reaches onKeyPress() as 13.
        b->setAutoDefault(false);
        place(b, places[static_cast<size_t>(i)]);
        connect(b, &QPushButton::clicked, this,
                [this, i] { send([&] { m_form.printDialog.onCmdPrintClick(i); }); });
        m_buttons[static_cast<size_t>(i)] = b;
        m_controls[b] = controls[static_cast<size_t>(i)];
    }
    // The spreadsheet buttons, over Print and Print to File.
    m_spreadFrame = new QWidget(this);
    // Its span from 670 to 1340 takes in the two buttons beneath, which run from 675 to 975 and
    // from 1035 to 1335.
    place(m_spreadFrame, {3285, 670, 1095, 670});
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(m_spreadFrame);
        b->setAutoDefault(false);
        place(b, {0, i == SpreadButtonCreate ? 0 : 355, 1095, 300});
        connect(b, &QPushButton::clicked, this,
                [this, i] { send([&] { m_form.printDialog.onCmdSpreadClick(i); }); });
        m_spreadButtons[static_cast<size_t>(i)] = b;
        m_controls[b] = i == SpreadButtonCreate ? PrintControl::CmdCreate : PrintControl::CmdView;
    }
    m_spreadFrame->hide();
    // Filters go on last, when the map is complete. Its keys are const because lookups only
    // compare addresses; installing a filter needs the cast.
    for (const auto& [widget, control] : m_controls)
        const_cast<QObject*>(widget)->installEventFilter(this);
}

// The handler runs before this returns when no `forward` is set, and callers such as the key
// filter read a result right after the call, so a `forward` has to run it synchronously too.
void PrintDialog::send(const std::function<void()>& handler) {
    if (m_syncing)
        return;
    if (forward)
        forward(handler);
    else
        handler();
}

// Null means that the control is not a text box, which the event filter uses as its test before
// handling typed keys and right clicks.
QLineEdit* PrintDialog::textBox(PrintControl control) const {
    switch (control) {
    case PrintControl::TxtFrom:
        return m_range[0];
    case PrintControl::TxtTo:
        return m_range[1];
    case PrintControl::TxtCopies:
        return m_copies;
    default:
        return nullptr;
    }
}

void PrintDialog::syncBox(QLineEdit* widget, const TextBox& model, int& shownSelectAll) {
    // An equal text is left alone because setText() would move the cursor to the end and clear the
    // selection while the user types.
    if (widget->text() != model.text)
        widget->setText(model.text);
    // Setting the length again would drop the selection.
    const int maxLength = model.maxLength > 0 ? model.maxLength : 32767;
    if (widget->maxLength() != maxLength)
        widget->setMaxLength(maxLength);
    widget->setEnabled(model.enabled);
    if (widget->isReadOnly() != model.locked)
        widget->setReadOnly(model.locked);
    // The model asks for a selection by changing a counter, so each request is carried out once:
    // going from 2 to 3 selects the text, and further syncs at 3 leave the user's cursor alone.
    if (shownSelectAll != model.selectAllCount) {
        shownSelectAll = model.selectAllCount;
        widget->selectAll();
        // A click that gave the box the focus places the cursor after this; select again then.
        QTimer::singleShot(0, widget, [widget] { widget->selectAll(); });
    }
}

// Copies the whole model state on every call, so it may be called after any change. Both ways out
// must clear m_syncing, or send() would drop all later input.
void PrintDialog::sync() {
    const FrmPrint& d = m_form.printDialog;
    m_syncing = true;
    if (!d.visible) {
        if (isVisible())
            hide();
        // Forgetting the focus makes the next opening set it again, even if the model names the
        // same control as before.
        m_shownFocus = PrintControl::None;
        m_syncing = false;
        return;
    }
    setWindowTitle(d.caption);
    setEnabled(d.enabled);
    if (m_status->text() != d.LblName.caption)
        m_status->setText(d.LblName.caption);
    m_progress->sync(d.PicBar);
    m_progress->raise();
    m_frame->setTitle(d.frameCaption);
    for (size_t i = 0; i < 2; ++i) {
        m_options[i]->setText(d.OptPrint[i].caption);
        m_options[i]->adjustSize();
        m_options[i]->setChecked(d.OptPrint[i].value);
        m_options[i]->setEnabled(d.OptPrint[i].enabled);
        m_rangeLabels[i]->setText(d.LblRange[i].caption);
        fitCaption(m_rangeLabels[i], i == 0 ? 1200 : 2100, m_range[i]);
        m_rangeLabels[i]->setEnabled(d.LblRange[i].enabled);
        syncBox(m_range[i], d.TxtRange[i], m_shownSelectAll[i]);
    }
    m_comments->setText(d.ChkCom.caption);
    m_comments->setChecked(d.ChkCom.value != 0);
    m_comments->setEnabled(d.ChkCom.enabled);
    m_grid->setText(d.ChkGrid.caption);
    m_grid->setChecked(d.ChkGrid.value != 0);
    m_grid->setEnabled(d.ChkGrid.enabled);
    m_comments->adjustSize();
    m_grid->adjustSize();
    m_copiesLabel->setText(d.LblPrint.caption);
    m_copiesLabel->setVisible(d.LblPrint.visible);
    // Captions are fitted after their text is set, since the fit depends on the width of the new
    // text.
    fitCaption(m_copiesLabel, 1995, m_copies);
    syncBox(m_copies, d.TxtCopies, m_shownSelectAll[2]);
    m_copies->setVisible(d.copiesVisible);
    for (size_t i = 0; i < 4; ++i) {
        m_buttons[i]->setText(d.CmdPrint[i].caption);
        m_buttons[i]->setEnabled(d.CmdPrint[i].enabled);
        // The spreadsheet buttons cover Print and Print to File, keys included.
        const bool covered = d.frmSpreadVisible && i <= PrintButtonFile;
        m_buttons[i]->setVisible(d.CmdPrint[i].visible && !covered);
    }
    m_spreadFrame->setVisible(d.frmSpreadVisible);
    for (size_t i = 0; i < 2; ++i) {
        m_spreadButtons[i]->setText(d.CmdSpread[i].caption);
        m_spreadButtons[i]->setEnabled(d.CmdSpread[i].enabled);
    }
    // The model's position is applied only on opening, so a dialog the user has dragged stays
    // where it is through later syncs.
    if (!isVisible()) {
        move(px(d.rect.left), px(d.rect.top));
        show();
        raise();
        activateWindow();
    }
    // Focus moves only when the model's choice differs from the last one shown; repeating
    // setFocus() on every sync would pull the user back from a control just entered.
    if (d.focus != m_shownFocus) {
        m_shownFocus = d.focus;
        for (const auto& [widget, control] : m_controls) {
            if (control == d.focus)
                static_cast<QWidget*>(const_cast<QObject*>(widget))->setFocus();
        }
    }
    m_syncing = false;
}

bool PrintDialog::eventFilter(QObject* watched, QEvent* event) {
    const auto it = m_controls.find(watched);
    if (it == m_controls.end())
        return QDialog::eventFilter(watched, event);
    const PrintControl control = it->second;
    FrmPrint& d = m_form.printDialog;
    switch (event->type()) {
    case QEvent::FocusIn:
        // Focus set by sync() itself is not reported. For a user's move m_shownFocus is updated
        // first, so a sync() running inside send() finds the focus already shown and does not set
        // it again.
        if (!m_syncing && d.focus != control) {
            m_shownFocus = control;
            send([&] { d.setFocus(control); });
        }
        break;
    case QEvent::KeyRelease:
        // The window sees F1 ahead of its controls.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
            // Consuming the release stops it from travelling up to keyReleaseEvent(), which would
            // report the same F1 a second time.
            send([&] { d.onKeyUp(key::F1); });
            return true;
        }
        break;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (!textBox(control))
            break;
        // Keys reach the model as character codes: Enter as 13, Backspace as 8, a printable key as
        // its first UTF-16 unit, so "5" is 53. Arrows, Tab and the like stay 0 and go straight to
        // Qt.
        int ch = 0;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            ch = 13;
        else if (key->key() == Qt::Key_Backspace)
            ch = 8;
        else if (!key->text().isEmpty() && key->text().at(0).isPrint())
            ch = key->text().at(0).unicode();
        if (ch == 0)
            break;
        // Starting from the key itself lets it through if send() drops the handler. A result of 0
        // swallows the key; with any other result the box handles the original event.
        int passed = ch;
        send([&] { passed = d.onKeyPress(control, ch); });
        return passed == 0;
    }
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton && textBox(control)) {
            send([&] { d.onMouseDown(control, MouseButton::Right); });
            // The right press ends here, so the box neither moves its cursor nor sees the click.
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// Catches F1 when the release arrives at the dialog itself and not at one of the filtered
// controls.
void PrintDialog::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        send([&] { m_form.printDialog.onKeyUp(key::F1); });
        return;
    }
    QDialog::keyReleaseEvent(event);
}

// Esc is the Close button's key.
void PrintDialog::reject() {
    // QDialog::reject() is deliberately not called, as it would hide the window while the model
    // still counts it as open.
    send([&] { m_form.printDialog.onCmdPrintClick(PrintButtonClose); });
}

void PrintDialog::closeEvent(QCloseEvent* event) {
    // The close is refused and only reported; if the model agrees, its dialog becomes invisible
    // and sync() hides the window.
    event->ignore();
    if (!m_syncing)
        send([&] { m_form.printDialog.onQueryUnload(); });
}

} // namespace tbx::desktop
