#pragma once

#include <QString>
#include <map>
#include <memory>
#include <optional>

class QSettings;

namespace tbx {

// The per-user preferences, section "Options". Values are short texts.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // Nothing when the key does not exist.
    virtual std::optional<QString> value(const QString& key) const = 0;
    // False when the store could not take the value; callers decide whether that matters.
    // A key that already holds `value` is left as it is.
    virtual bool setValue(const QString& key, const QString& value) = 0;

    QString value(const QString& key, const QString& fallback) const {
        return value(key).value_or(fallback);
    }
};

// QSettings, organisation "Velmora", application "Tombolix", group "Options".
class QtSettingsStore final : public SettingsStore {
public:
    QtSettingsStore();
    // For tests and portable installs: an INI file of our own.
    explicit QtSettingsStore(const QString& iniPath);
    ~QtSettingsStore() override;

    std::optional<QString> value(const QString& key) const override;
    bool setValue(const QString& key, const QString& value) override;
    QString fileName() const;

private:
    std::unique_ptr<QSettings> m_settings;
};

} // namespace tbx
