#pragma once

#include <QString>

namespace tbx {

class FrmTombolix;

// The preferences: loaded into the option menus at start-up, written back
// whenever an option changes, and the display options that act on the grids.
class Settings {
public:
    explicit Settings(FrmTombolix& form) : f(form) {}

    void loadSettings();
    void saveSettings();

    // Reads a key of section "Options", with its declared fallback when missing.
    QString read(const QString& key) const;
    // Writes a key; failures of the store are ignored.
    void write(const QString& key, const QString& value);

    // Grid lines and bold font on both grids from the grid menu's check marks.
    void applyGridOptions();
    void applyDividerLines();

    void mnuOptClick(int index);
    void mnuGridClick(int index);
    void mnuGridPopsClick(int index);
    void mnuPromptClick(int index);
    void mnuHighLiteClick(int index);

private:
    void restoreDefaults();
    FrmTombolix& f;
};

} // namespace tbx
