/*
 * Gives the commands a WindowPort through which they can reload editors, refresh displays, scroll
 * or offer undo, with the form passed to the constructor as the place where the work lands.
 * Commands thus depend on the interface and not on the form. The sort direction for a line lives
 * on between calls, so it has to be reset when another line comes under the editor.
 */
#pragma once

#include "app/rules/Workspace.h"

namespace tbx {

class FrmTombolix;

// The window's side of the commands: what a command asks of the window, done on the
// window's controls and parts.
class CommandWindow final : public WindowPort {
public:
    explicit CommandWindow(FrmTombolix& form) : f(form) {}

    void busy(bool on) override;
    void reloadEditor() override;
    void refreshWeeks() override;
    QLocale locale() const override;
    void enableWindow() override;
    void setPickText(const QString& text) override;
    void setNameText(const QString& text) override;
    QString pickText() const override;
    void showCellUnderEditor() override;
    void lockPickEditor() override;
    void setLineLabel(const QString& text) override;
    void offerUndo() override;
    void scrollTo(int value) override;
    void relabelRows() override;
    void fitPickEditor() override;
    void enableSelectionTools(bool anyDrawn) override;
    void setAutoPicture(AutoPicture picture) override;
    void stopAutoDraw() override;
    // Paired with resetLineSortDirection, which the editors call on loading a line with another
    // id, so a direction reached on one line is not carried to the next.
    SortDirection nextLineSortDirection() override;
    int listItems(ShapeList list) const override;
    bool listItemChecked(ShapeList list, int index) const override;
    void checkListItem(ShapeList list, int index) override;
    void retryPick() override;
    void abandonPick(const QString& cellText) override;
    bool shown() const override;
    void focusEditorNow() override;
    void withdrawUndo() override;
    bool undoOffered() const override;
    void markStartDate(const std::optional<QDate>& day) override;
    void clearWeeks() override;
    void clearEditors() override;
    void hidePickEditor() override;
    void showEditorForCell() override;
    void showNameEditor() override;
    void setRecallItem(const QString& caption) override;

    // The per-line sort direction starts again at ascending (the current line changed).
    void resetLineSortDirection();

private:
    // Not owned: the form must outlive this object.
    FrmTombolix& f;
};

} // namespace tbx
