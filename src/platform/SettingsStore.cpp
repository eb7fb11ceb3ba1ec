#include "SettingsStore.h"

#include <QSettings>

namespace tbx {

namespace {
const QString kGroup = QStringLiteral("Options");
}

QtSettingsStore::QtSettingsStore()
    : m_settings(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                             QStringLiteral("Velmora"),
                                             QStringLiteral("Tombolix"))) {}

QtSettingsStore::QtSettingsStore(const QString& iniPath)
    : m_settings(std::make_unique<QSettings>(iniPath, QSettings::IniFormat)) {}

QtSettingsStore::~QtSettingsStore() = default;

std::optional<QString> QtSettingsStore::value(const QString& key) const {
    const QString path = kGroup + QLatin1Char('/') + key;
    if (!m_settings->contains(path))
        return std::nullopt;
    const QVariant v = m_settings->value(path);
    // A hand-edited list ("a, b") comes back as a string list; keep its text.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}

bool QtSettingsStore::setValue(const QString& key, const QString& value) {
    // QSettings rewrites the whole file (and syncs it to disk) for any key set, even to
    // the text it already holds: the window writes every option whenever one changes and
    // once at every start, so an unchanged value is not written at all.
    if (this->value(key) == value)
        return true;
    m_settings->setValue(kGroup + QLatin1Char('/') + key, value);
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}

QString QtSettingsStore::fileName() const {
    return m_settings->fileName();
}

} // namespace tbx
