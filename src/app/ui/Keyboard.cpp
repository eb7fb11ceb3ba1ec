/*
 * Handles the keys that belong to the window as a whole and builds the line pop-up menu. A key
 * reaches these handlers before the focused control, and a true result keeps it from going
 * further. F2, F11 and F12 act on key-down, the remaining commands on key-up, where a pending
 * entry is committed first so that the command works on the text as typed. Menu items are set up
 * afresh from the current line just before the menu opens.
 */
#include "Keyboard.h"

#include "app/FrmTombolix.h"
#include "board/Keys.h"

namespace tbx {

namespace {
constexpr Colour kBlack = 0x00000000;
} // namespace

// Both key handlers swallow these keys even where they have no case for them, as with Escape.
bool Keyboard::isWindowKey(int keyCode) {
    return (keyCode >= key::F1 && keyCode <= key::F12) || keyCode == key::PageUp ||
           keyCode == key::PageDown || keyCode == key::Home || keyCode == key::End ||
           keyCode == key::Escape;
}

int Keyboard::keyPress(int ch) {
    return f.enabled ? ch : 0;
}

bool Keyboard::keyDown(int keyCode, int shift) {
    Q_UNUSED(shift);
    if (!f.enabled)
        return true;
    // While the automatic draw runs, a key does nothing but stop it. The key is remembered so that
    // its key-up is swallowed too: F5 pressed to stop the draw must not then reorder the players.
    if (f.Timer1.enabled) {
        f.autoSelect.stop();
        f.done(FocusAfter::VisibleEditor);
        m_stoppingKey = keyCode;
        return true;
    }
    // Any later key-down ends that memory, so its own key-up acts as usual.
    m_stoppingKey = 0;
    if (!isWindowKey(keyCode))
        return false;
    switch (keyCode) {
    case key::F11:
        f.done(f.gameShape.deleteRow());
        break;
    case key::F12:
        if (f.editors.commitOrStay())
            f.done(f.gameShape.addRowCommand());
        break;
    case key::F2:
        if (f.editors.commitOrStay())
            f.done(f.pickTools.sortLinePicks());
        break;
    default:
        break;
    }
    return true;
}

void Keyboard::scrollPageTo(int value) {
    // Paging follows only if moveTo reports true.
    if (f.board.ScrollPage.moveTo(value))
        f.paging.scrollPageChanged();
}

bool Keyboard::keyUp(int keyCode, int shift) {
    Q_UNUSED(shift);
    Board& b = f.board;
    if (!f.enabled)
        return true;
    // Zero means that no key is remembered, hence the second test.
    if (keyCode == m_stoppingKey && keyCode != 0) {
        m_stoppingKey = 0;
        return true;
    }
    if (!isWindowKey(keyCode))
        return false;

    bool committed = false;
    if (f.editors.pickChangePending()) {
        // F3 and F4 replace the line's picks: a typed pick is dropped, not committed.
        if (keyCode != key::F3 && keyCode != key::F4) {
            f.editors.commitEntry();
            committed = true;
        }
    } else if (f.editors.nameChangePending()) {
        f.editors.commitEntry();
        committed = true;
    }
    // An older refusal does not block the key; only one from the commit just made does. The grid
    // then returns to the edited cell and the command is dropped.
    if (committed && b.entryRejected) {
        b.GridData.setCurrent(b.editRow, b.editCol);
        return true;
    }

    const ScrollBar& page = b.ScrollPage;
    switch (keyCode) {
    case key::F1:
        f.toolbar.openHelp();
        break;
    case key::F3: {
        // Empties the box even when the line has no picks, so a typed but uncommitted number goes
        // as well.
        f.editors.setPickText(QString());
        if (b.lineAt(b.editRow).hasPicks())
            f.done(f.pickTools.removeLinePicks());
        break;
    }
    case key::F4:
        f.done(f.pickTools.quickPickLine());
        break;
    case key::F5:
    case key::F6:
        // Without players there is nothing to order, and the key is swallowed with no effect. F7
        // and F8 likewise need both drawn numbers and picks, as they rank by matches between the
        // two.
        if (b.hasPlayers())
            f.done(f.positioning.positionPlayers(keyCode == key::F5 ? PlayerOrder::AtoZ
                                                                    : PlayerOrder::ZtoA));
        break;
    case key::F7:
    case key::F8:
        if (b.game().anyDrawn() && b.game().anyPicks())
            f.done(f.positioning.positionPlayers(keyCode == key::F7 ? PlayerOrder::MostSelected
                                                                    : PlayerOrder::LeastSelected));
        break;
    case key::F9:
        if (f.FrmPlayer.visible)
            showLinePopup(LinePopupSource::NameEditor);
        else if (f.FrmTxtNum.visible)
            showLinePopup(LinePopupSource::PickEditor);
        break;
    case key::PageUp:
        if (page.value != 0)
            scrollPageTo(page.value - page.largeChange);
        break;
    case key::PageDown:
        if (page.value != page.max)
            scrollPageTo(page.value + page.largeChange);
        break;
    case key::Home:
        scrollPageTo(0);
        break;
    case key::End:
        scrollPageTo(page.max);
        break;
    default:
        break;
    }
    return true;
}

// The menu arrays keep their state between uses, so each flag that depends on the line is set
// again here, to false as well as to true. The grid's current row must already be the line the
// menu is for.
void Keyboard::prepareLinePopup(bool players) {
    Board& b = f.board;
    const Grid& g = b.GridData;
    Menus& m = f.menus;
    MenuArray& d = m.MnuData;
    d[DataAddRow].visible = g.rows() < MaxRows;

    const GameShape::DeleteOffer offer = f.gameShape.deleteOffer();
    d[DataDeleteRow].visible = offer.visible;
    if (offer.moveDown)
        d[DataDeleteRow].caption = QStringLiteral("&Move Down");
    else if (!offer.name.isEmpty())
        d[DataDeleteRow].caption = QStringLiteral("&Delete ") + offer.name;
    else
        d[DataDeleteRow].caption = QStringLiteral("&Delete Row");

    const QString name = b.lineAt(g.row()).name;
    d[DataPicks].visible = !name.isEmpty();
    if (!name.isEmpty()) {
        // A name ending in s takes no second one: Ann gives "Ann's Picks" and James gives "James
        // Picks".
        const bool plural = name.endsWith(QLatin1Char('s'), Qt::CaseInsensitive);
        d[DataPicks].caption =
            name + (plural ? QStringLiteral(" Pic&ks") : QStringLiteral("'s Pic&ks"));
    }
    const bool picks = b.lineAt(g.row()).hasPicks();
    m.MnuNumx[NumxRemove].visible = picks;
    m.MnuNumx[NumxSort].visible = picks;

    d[DataPlayers].visible = false;
    if (players) {
        // The list is cut to one blank item, which the first player fills; further players are
        // appended in row order. That keeps the array from ever being empty, so item 0 can be read
        // below.
        m.MnuMovex.resize(1);
        m.MnuMovex[0] = MenuItem{QString()};
        if (b.hasPlayers()) {
            bool first = true;
            for (int r = 0; r < g.rows(); ++r) {
                if (!b.isPlayer(r))
                    continue;
                const QString stored = QLatin1Char(' ') + b.lineAt(r).name;
                if (first)
                    m.MnuMovex[0].caption = stored;
                else
                    m.MnuMovex.push_back(MenuItem{stored});
                first = false;
            }
        }
        // Shown from two players up: with a single one the array still has size 1 and the submenu
        // stays hidden.
        d[DataPlayers].visible = !m.MnuMovex[0].caption.isEmpty() && m.MnuMovex.size() != 1;
    }
    d[DataCloseSeparator].visible = d[DataPicks].visible || d[DataPlayers].visible;
}

void Keyboard::showLinePopup(LinePopupSource source) {
    Board& b = f.board;
    const Grid& g = b.GridData;
    // Comes before the items are prepared, since they are read from the stored line. A refused
    // entry opens no menu.
    if (!f.editors.commitOrStay())
        return;
    const bool fromEditor =
        source == LinePopupSource::PickEditor || source == LinePopupSource::NameEditor;
    prepareLinePopup(source == LinePopupSource::NameEditor ||
                     source == LinePopupSource::GridNameColumn);
    // The menu hangs below the current cell, at the left of the visible editor. With neither
    // editor visible, no menu opens.
    const Frame* editor = f.FrmPlayer.visible   ? &f.FrmPlayer
                          : f.FrmTxtNum.visible ? &f.FrmTxtNum
                                                : nullptr;
    if (editor) {
        const int x = editor->rect.left + 20;
        const int y = g.rect.top + g.cellTop() + g.cellHeight() + 20;
        f.popupMenu(QStringLiteral("MnuPopupx"), x, y,
                    PopupChoice{QStringLiteral("MnuData"), DataClose});
    }
    if (fromEditor) {
        // Which editor is visible is read again after popupMenu returns, so the focus goes to the
        // one showing now.
        TextBox& box = f.FrmTxtNum.visible ? f.TxtNumf : f.TxtPlayerf;
        if (f.enabled)
            f.setFocus(f.FrmTxtNum.visible ? FocusTarget::TxtNumf : FocusTarget::TxtPlayerf);
        box.selectAll();
    }
}

// The index picks the label to highlight; the items and the menu's height on the window come from
// the grid's current row. No entry is committed here, so the caller must have settled it.
void Keyboard::showRowLabelMenu(int index) {
    Board& b = f.board;
    const Grid& g = b.GridData;
    if (index < 0 || index >= static_cast<int>(f.LblPc.size()))
        return;
    Label& label = f.LblPc[static_cast<size_t>(index)];
    label.foreColor = b.colours.highlight;
    prepareLinePopup(true);
    const int x = g.rect.left + 40;
    const int y = g.rect.top + g.cellTop() + g.cellHeight() + 20;
    f.popupMenu(QStringLiteral("MnuPopupx"), x, y,
                PopupChoice{QStringLiteral("MnuData"), DataClose});
    // Black, not the text colour the labels start in: a label once used stays black.
    label.foreColor = kBlack;
}

} // namespace tbx
