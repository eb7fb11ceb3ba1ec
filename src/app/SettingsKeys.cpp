/*
 * Answers a missing key by comparing it with the declared names in list order, through one test
 * per entry that the settings list expands into.
 */
#include "SettingsKeys.h"

namespace tbx {

QString settingFallback(const QString& key) {
#define TBX_OPTION_FALLBACK(get, set, name, fallback, meaning)                                     \
    if (key == QLatin1String(name))                                                                \
        return (fallback) ? QStringLiteral("True") : QStringLiteral("False");
// Stored fallbacks are text and pass through unchanged, unlike options; an undeclared key falls
// past both kinds of test to a null string.
#define TBX_STORED_FALLBACK(get, set, name, fallback, meaning)                                     \
    if (key == QLatin1String(name))                                                                \
        return QStringLiteral(fallback);
    TOMBOLIX_SETTINGS(TBX_OPTION_FALLBACK, TBX_STORED_FALLBACK)
#undef TBX_OPTION_FALLBACK
#undef TBX_STORED_FALLBACK
    return {};
}

} // namespace tbx
