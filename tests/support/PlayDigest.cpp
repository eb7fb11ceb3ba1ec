/*
 * Writes the state of a window, or of a saved game file, as plain lines of text that can be
 * compared or hashed. Small helpers turn one control each into a single line; observableWindow
 * strings these together after the board picture, savedTables reads a file back through Database,
 * and digestOf condenses a list of lines into one value. The wording and order of the lines are
 * part of the result: altering either alters the digest for the same state.
 */
#include "PlayDigest.h"

#include "BoardInvariants.h"
#include "app/FrmTombolix.h"
#include "app/document/GameFile.h"
#include "files/Database.h"
#include "platform/AppError.h"

#include <QCryptographicHash>

namespace tbx::test {

namespace {

QString rect(const Rect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.left).arg(r.top).arg(r.width).arg(r.height);
}

// An off state is written as a dash instead of being left out, so a line keeps the same number of
// parts whatever the state.
QString flag(bool on, const char* name) {
    return on ? QString::fromUtf8(name) : QStringLiteral("-");
}

// Both colours are in base 16 without padding, so a value of 255 reads ff.
QString label(const Label& l) {
    return QStringLiteral("'%1' %2 %3 %4/%5 tip '%6'")
        .arg(l.caption, flag(l.visible, "shown"), rect(l.rect))
        .arg(l.backColor, 0, 16)
        .arg(l.foreColor, 0, 16)
        .arg(l.toolTip);
}

QString button(const Button& b) {
    return QStringLiteral("'%1' tip '%2' %3 %4 %5 bold %6")
        .arg(b.caption, b.toolTip, flag(b.enabled, "enabled"), flag(b.visible, "shown"))
        .arg(b.backColor, 0, 16)
        .arg(b.bold);
}

// The selection reads as start+length: sel 2+3 means three characters selected after the first
// two.
QString textBox(const TextBox& t) {
    return QStringLiteral("'%1' sel %2+%3 %4 %5")
        .arg(t.text)
        .arg(t.selStart)
        .arg(t.selLength)
        .arg(flag(t.locked, "locked"), flag(t.enabled, "enabled"));
}

QString frame(const Frame& fr) {
    return QStringLiteral("%1 %2").arg(flag(fr.visible, "shown"), rect(fr.rect));
}

QString scrollBar(const ScrollBar& s) {
    return QStringLiteral("%1 in %2..%3 steps %4/%5")
        .arg(s.value)
        .arg(s.min)
        .arg(s.max)
        .arg(s.smallChange)
        .arg(s.largeChange);
}

} // namespace

QStringList observableWindow(const FrmTombolix& f, const RelativePaths& relative) {
    QStringList out = boardPicture(f);
    const Board& b = f.board;
    // Caption and path pass through relative because either may hold a folder name that differs
    // from run to run.
    out << QStringLiteral("caption '%1' titles '%2' '%3' file '%4' %5")
               .arg(relative(f.caption), b.game().title, b.game().name, relative(f.document.path),
                    flag(f.document.dirty, "changed"))
        << QStringLiteral("window %1 %2 %3 ended %4")
               .arg(flag(f.visible, "shown"), flag(f.enabled, "enabled"), flag(f.hourglass, "busy"))
               .arg(f.ended)
        << QStringLiteral("focus %1/%2").arg(static_cast<int>(f.focus.target)).arg(f.focus.index)
        << QStringLiteral("scroll ") + scrollBar(b.ScrollHgt) + QStringLiteral(" page ") +
               scrollBar(b.ScrollPage)
        << QStringLiteral("draw %1 picture %2")
               .arg(flag(f.Timer1.enabled, "running"))
               .arg(static_cast<int>(f.autoPicture));
    out << QStringLiteral("LblGame ") + label(f.LblGame)
        << QStringLiteral("LblCr ") + label(f.LblCr) << QStringLiteral("LblRow ") + label(f.LblRow)
        << QStringLiteral("LblLine ") + label(f.LblLine)
        << QStringLiteral("CmbStart ") + label(f.CmbStart);
    for (size_t i = 0; i < f.LblPc.size(); ++i)
        out << QStringLiteral("LblPc%1 ").arg(i) + label(f.LblPc[i]);
    for (size_t i = 0; i < f.LblPlayers.size(); ++i)
        out << QStringLiteral("LblPlayers%1 ").arg(i) + label(f.LblPlayers[i]);
    out << QStringLiteral("calendar %1 month %2").arg(frame(f.FrmDate)).arg(f.ImgCal);
    // The calendar's labels count only while its frame is shown; what they hold while hidden adds
    // no lines.
    if (f.FrmDate.visible) {
        for (size_t i = 0; i < f.LblDate.size(); ++i)
            out << QStringLiteral("LblDate%1 ").arg(i) + label(f.LblDate[i]);
        // Starts at 1, so element 0 of LblDay is left out of the lines.
        for (size_t i = 1; i < f.LblDay.size(); ++i)
            out << QStringLiteral("LblDay%1 ").arg(i) + label(f.LblDay[i]);
    }
    // Unlike the calendar labels, the editors are written even when hidden, so text or a selection
    // left behind in one does show up.
    out << QStringLiteral("pick editor %1 ").arg(frame(f.FrmTxtNum)) + textBox(f.TxtNumf) +
               QStringLiteral(" / ") + textBox(f.TxtNumx)
        << QStringLiteral("name editor %1 ").arg(frame(f.FrmPlayer)) + textBox(f.TxtPlayerf) +
               QStringLiteral(" / ") + textBox(f.TxtPlayerx);
    for (size_t i = 0; i < f.FrmLine.size(); ++i)
        out << QStringLiteral("outline%1 ").arg(i) + frame(f.FrmLine[i]);
    for (size_t i = 0; i < f.CmdTool.size(); ++i)
        out << QStringLiteral("CmdTool%1 ").arg(i) + button(f.CmdTool[i]);
    // The window no longer has its hidden picture button, but the recorded digests
    // hold the line it always showed.
    Button retiredPicture;
    // The other fields keep the defaults of Button, so changing a default that button() writes
    // changes this line and with it the digests.
    retiredPicture.visible = false;
    out << QStringLiteral("CmdAuto ") + button(f.CmdAuto)
        << QStringLiteral("CmdHide ") + button(f.CmdHide)
        << QStringLiteral("CmdPic ") + button(retiredPicture);
    const Menus& m = f.menus;
    // The table fixes the order of the menu lines. It holds pointers, so no menu is copied.
    const std::pair<const char*, const MenuArray*> arrays[] = {
        {"MnuFiles", &m.MnuFiles},     {"MnuShell", &m.MnuShell},
        {"MnuReCall", &m.MnuReCall},   {"MnuPlayers", &m.MnuPlayers},
        {"MnuPos", &m.MnuPos},         {"MnuPosPop", &m.MnuPosPop},
        {"MnuOpt", &m.MnuOpt},         {"MnuOptNum", &m.MnuOptNum},
        {"MnuHigh", &m.MnuHigh},       {"MnuColx", &m.MnuColx},
        {"MnuGrid", &m.MnuGrid},       {"MnuHighTool", &m.MnuHighTool},
        {"MnuColxPop", &m.MnuColxPop}, {"MnuGridPops", &m.MnuGridPops},
        {"MnuTools", &m.MnuTools},     {"MnuMovWin", &m.MnuMovWin},
        {"MnuMovNum", &m.MnuMovNum},   {"MnuPrompt", &m.MnuPrompt},
        {"MnuInfos", &m.MnuInfos},     {"MnuHighLite", &m.MnuHighLite},
        {"MnuNumx", &m.MnuNumx},       {"MnuData", &m.MnuData},
        {"MnuMovex", &m.MnuMovex}};
    for (const auto& [name, items] : arrays) {
        QStringList texts;
        // Only departures from the normal state are marked: a visible, enabled, unchecked item is
        // its caption alone, while a hidden, disabled and checked Sort reads Sort[hidden][off][x].
        for (const MenuItem& item : *items)
            texts << item.caption + (item.visible ? QString() : QStringLiteral("[hidden]")) +
                         (item.enabled ? QString() : QStringLiteral("[off]")) +
                         (item.checked ? QStringLiteral("[x]") : QString());
        out << QString::fromUtf8(name) + QLatin1Char(' ') + texts.join(QLatin1Char('|'));
    }
    return out;
}

// An AppError at any point ends the reading: the lines gathered so far stay and the error number
// follows as the last line. Other exceptions reach the caller.
QStringList savedTables(const QString& path, const QString& password) {
    QStringList out;
    try {
        std::unique_ptr<Database> db = Database::open(path, password);
        for (const char* table : {"Playerx", "Numberx", "Miscx"}) {
            std::unique_ptr<RecordSet> rs = db->openRecordSet(QString::fromUtf8(table));
            out << QString::fromUtf8(table) + QLatin1Char(' ') +
                       rs->fieldNames().join(QLatin1Char('|'));
            // An empty table leaves just its line of field names, and the cursor is not moved on
            // it.
            if (rs->recordCount() == 0)
                continue;
            const QStringList fields = rs->fieldNames();
            for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
                QStringList values;
                for (int i = 0; i < rs->fieldCount(); ++i) {
                    const QVariant v = rs->value(i);
                    // An invalid value becomes NULL, which keeps a field without a value apart
                    // from one holding empty text.
                    QString value = v.isValid() ? v.toString() : QStringLiteral("NULL");
                    // The program's own version is stamped into every save; a new
                    // version number is no change of behaviour.
                    if (fields.value(i) == QLatin1String("Version") &&
                        value == GameStore::versionString())
                        value = QStringLiteral("<this version>");
                    values << value;
                }
                out << values.join(QLatin1Char('|'));
            }
        }
    } catch (const AppError& e) {
        out << QStringLiteral("unreadable: %1").arg(e.number);
    }
    return out;
}

QString digestOf(const QStringList& lines) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& line : lines) {
        // The line end hashed after each line keeps the boundaries: without it, the lists ab, c
        // and a, bc would give the same digest.
        hash.addData(line.toUtf8());
        hash.addData(QByteArrayView("\n"));
    }
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace tbx::test
