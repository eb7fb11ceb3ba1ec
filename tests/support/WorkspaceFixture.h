#pragma once

#include "app/rules/IdenticalWatch.h"
#include "app/rules/Workspace.h"
#include "support/BoardSetup.h"
#include "support/Doubles.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace tbx::test {

// The window's side of the commands as a record: what a command asked, the editors'
// text, Undo's offer, the selection tools, the auto picture, the calendar's day and the
// recall item. It is on screen unless a test says otherwise.
class RecordingWindow final : public WindowPort {
public:
    void busy(bool on) override { asked << (on ? QStringLiteral("busy") : QStringLiteral("idle")); }
    void reloadEditor() override { asked << QStringLiteral("reload"); }
    void refreshWeeks() override {}
    QLocale locale() const override { return QLocale::c(); }
    void enableWindow() override { asked << QStringLiteral("enable"); }
    void setPickText(const QString& text) override { pick = text; }
    void setNameText(const QString& text) override { name = text; }
    QString pickText() const override { return pick; }
    void showCellUnderEditor() override { asked << QStringLiteral("cell"); }
    void lockPickEditor() override { asked << QStringLiteral("lock"); }
    void setLineLabel(const QString&) override {}
    void offerUndo() override { undo = true; }
    void scrollTo(int) override { asked << QStringLiteral("scroll"); }
    void relabelRows() override { asked << QStringLiteral("relabel"); }
    void fitPickEditor() override { asked << QStringLiteral("fit"); }
    void enableSelectionTools(bool anyDrawn) override { selectionTools = anyDrawn; }
    void setAutoPicture(AutoPicture shown) override { picture = shown; }
    void stopAutoDraw() override { asked << QStringLiteral("stop draw"); }
    SortDirection nextLineSortDirection() override { return SortDirection::Ascending; }
    int listItems(ShapeList) const override { return 0; }
    bool listItemChecked(ShapeList, int) const override { return false; }
    void checkListItem(ShapeList, int) override {}
    void retryPick() override { asked << QStringLiteral("retry"); }
    void abandonPick(const QString& cellText) override {
        pick = cellText;
        asked << QStringLiteral("abandon");
    }
    bool shown() const override { return onScreen; }
    void focusEditorNow() override { asked << QStringLiteral("focus"); }
    void withdrawUndo() override { undo = false; }
    bool undoOffered() const override { return undo; }
    void markStartDate(const std::optional<QDate>& day) override { startDay = day; }
    void clearWeeks() override { asked << QStringLiteral("no weeks"); }
    void clearEditors() override {
        pick.clear();
        name.clear();
        asked << QStringLiteral("clear editors");
    }
    void hidePickEditor() override { asked << QStringLiteral("hide pick editor"); }
    void showEditorForCell() override { asked << QStringLiteral("editor"); }
    void showNameEditor() override { asked << QStringLiteral("name editor"); }
    void setRecallItem(const QString& caption) override { recallItem = caption; }

    QStringList asked;
    QString pick;
    QString name;
    bool undo = false;
    bool selectionTools = false;
    AutoPicture picture = AutoPicture::Normal;
    bool onScreen = true;
    std::optional<QDate> startDay;
    QString recallItem;
};

// A workspace with no window's model: the board laid out as at start-up, a document, the
// options, the test platform and the recording window. Commands are built on `w`.
class WorkspaceFixture : public testing::Test {
protected:
    void SetUp() override { board.layoutAtStartup(); }

    // A player on row `row` with the picks 1 to the column count, none drawn.
    void fullLine(int row, const QString& name) {
        putCell(board, row, 1, name);
        for (int c = 0; c < board.playerColumns(); ++c)
            putCell(board, row, FirstPickCol + c, QString::number(c + 1));
    }

    TestPlatform tp;
    Platform platform = tp.platform();
    Board board;
    Document document;
    Options options;
    RecordingWindow window;
    IdenticalWatch identical{board};
    Workspace w{board, document, options, platform, window, identical};
};

} // namespace tbx::test
