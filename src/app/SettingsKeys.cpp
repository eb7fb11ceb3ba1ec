#include "SettingsKeys.h"

namespace tbx {

QString settingFallback(const QString& key) {
    for (const SettingKey& k : kSettingKeys) {
        if (key == QLatin1String(k.key))
            return QString::fromUtf8(k.fallback);
    }
    return {};
}

} // namespace tbx
