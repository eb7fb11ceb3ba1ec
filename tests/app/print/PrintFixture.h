#pragma once

#include "support/PlayerGridFixture.h"

#include <QDir>
#include <QFile>

namespace tbx::test {

// A started window with players arranged from names, the print dialog opened from
// the File menu and the recording printer to look at afterwards.
class PrintTest : public PlayerGridTest {
protected:
    RecordingPrinter& printer() { return tp.printer; }
    FrmPrint& dialog() { return form().printDialog; }

    // Players "P1" to "Pn", each with the picks 1 2 3.
    void players(int n) {
        growTo(std::max(MinRows, n));
        QStringList picture;
        for (int i = 1; i <= n; ++i)
            picture << QStringLiteral("P%1 | 1 2 3").arg(i);
        arrange(picture);
    }

    void setColumns(int n) {
        const MenuArray& items = form().menus.MnuColx;
        for (int i = 0; i < static_cast<int>(items.size()); ++i) {
            if (items[static_cast<size_t>(i)].caption == QString::number(n))
                form().done(form().gameShape.setPlayerColumns(i));
        }
        ASSERT_EQ(board().playerColumns(), n);
    }

    // The game as if saved under `name`, with its per-game folder beside the program.
    void saveAs(const QString& name) {
        board().game().name = name;
        board().game().title = name.toUpper();
        document().path = tp.programFolder() + QLatin1Char('/') + name + QStringLiteral(".tbx");
    }

    void writeComments(const QStringList& lines) {
        const QString folder = tp.programFolder() + QLatin1Char('/') + board().game().name;
        QDir().mkpath(folder);
        QFile file(folder + QLatin1Char('/') + board().game().name + QStringLiteral(".txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n");
    }

    void openDialog() { form().onMenuClick(QStringLiteral("MnuFiles"), FilesPrint); }

    struct Job {
        bool grid = true;
        bool comments = true;
        int copies = 1;
        int from = 0; // Rows mode when set
        int to = 0;
    };
    void print(const Job& job) {
        openDialog();
        FrmPrint& d = dialog();
        d.onChkClick(PrintControl::ChkGrid, job.grid ? 1 : 0);
        d.onChkClick(PrintControl::ChkCom, job.comments ? 1 : 0);
        d.onChange(PrintControl::TxtCopies, QString::number(job.copies));
        if (job.from > 0) {
            d.onOptPrintClick(RangeRows);
            d.onChange(PrintControl::TxtFrom, QString::number(job.from));
            d.onChange(PrintControl::TxtTo, QString::number(job.to));
        }
        d.onCmdPrintClick(PrintButtonPrint);
    }

    // The line numbers printed in the margin of a page.
    std::vector<int> lineNumbers(int page) {
        std::vector<int> out;
        for (const PrintOp& op : printer().page(page)) {
            if (op.kind == PrintOp::Text && op.size == 8)
                out.push_back(op.text.trimmed().toInt());
        }
        return out;
    }
    // Top edges of the player lines on a page (the match-count boxes).
    std::vector<double> lineTops(int page) {
        std::vector<double> out;
        for (const PrintOp& op : printer().page(page)) {
            if (op.kind == PrintOp::Box && op.w == 380)
                out.push_back(op.y);
        }
        return out;
    }
    // The separator bars between player lines on a page.
    std::vector<double> lineBars(int page) {
        std::vector<double> out;
        for (const PrintOp& op : printer().page(page)) {
            if (op.kind == PrintOp::Fill && op.w == 10900 && op.colour == 0)
                out.push_back(op.y);
        }
        return out;
    }
    bool hasText(int page, const QString& text) {
        for (const QString& t : printer().texts(page)) {
            if (t == text)
                return true;
        }
        return false;
    }
    int count(PrintOp::Kind kind) {
        return static_cast<int>(
            std::count_if(printer().ops.begin(), printer().ops.end(),
                          [kind](const PrintOp& op) { return op.kind == kind; }));
    }
};

} // namespace tbx::test
