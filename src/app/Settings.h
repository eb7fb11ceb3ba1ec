#pragma once

#include "SettingsKeys.h"

#include <QString>

namespace tbx {

class FrmTombolix;
class Options;
class SettingsStore;

// The stored keys read straight from a store, each with its declared fallback: what runs
// without the window (the command line's outputs) reads them so, and the writable
// settings below and the window's Settings build on it.
class StoredSettings {
public:
    explicit StoredSettings(const SettingsStore& store) : m_store(store) {}

#define TBX_STORED_READER(get, set, key, fallback, meaning)                                        \
    QString get() const {                                                                          \
        return read(QStringLiteral(key));                                                          \
    }
#define TBX_NOTHING(get, set, key, fallback, meaning)
    TOMBOLIX_SETTINGS(TBX_NOTHING, TBX_STORED_READER)
#undef TBX_STORED_READER
#undef TBX_NOTHING

protected:
    // A key with its declared fallback when missing.
    QString read(const QString& key) const;

private:
    const SettingsStore& m_store;
};

// The same keys of a store that a command may also write (the store's failures are
// ignored, as the window's are).
class WritableSettings : public StoredSettings {
public:
    explicit WritableSettings(SettingsStore& store) : StoredSettings(store), m_writable(store) {}
#define TBX_STORED_WRITER(get, set, key, fallback, meaning)                                        \
    void set(const QString& value) {                                                               \
        write(QStringLiteral(key), value);                                                         \
    }
#define TBX_NOTHING(get, set, key, fallback, meaning)
    TOMBOLIX_SETTINGS(TBX_NOTHING, TBX_STORED_WRITER)
#undef TBX_STORED_WRITER
#undef TBX_NOTHING

protected:
    // Failures of the store are ignored.
    void write(const QString& key, const QString& value);

private:
    SettingsStore& m_writable;
};

// The preferences: loaded into the options at start-up, written back whenever
// an option changes, the display options that act on the grids, and typed
// access to the other keys of the settings store.
class Settings : public WritableSettings {
public:
    explicit Settings(FrmTombolix& form);

    void loadSettings();
    // The options as the store holds them; raises AppError (13) for a key that holds
    // nothing, and the caller falls back to every option's fallback.
    static void readOptions(Options& options, const SettingsStore& store);
    void saveSettings();

    // The option menus' check marks follow the options.
    void mirrorMenus();
    // The Sound item is offered only while the chime can be played; without it
    // sound is off for the run (the store keeps what the user chose).
    void offerSoundOption();

    // Grid lines and bold font on both grids from the options.
    void applyGridOptions();
    void applyDividerLines();

    void mnuOptClick(int index);
    void mnuGridClick(int index);
    void mnuGridPopsClick(int index);
    void mnuPromptClick(int index);
    void mnuHighLiteClick(int index);

private:
    FrmTombolix& f;
};

} // namespace tbx
