#pragma once

#include "SettingsKeys.h"
#include "board/Board.h"

#include <array>
#include <functional>

namespace tbx {

// The user's preferences for this run, one typed accessor per option of the
// settings table. The menus show them as check marks: every change is passed
// on to `onChanged`, which mirrors them into the menus.
class Options {
public:
#define TBX_OPTION_ACCESSORS(get, set, key, fallback, meaning)                                     \
    bool get() const {                                                                             \
        return m_##get;                                                                            \
    }                                                                                              \
    void set(bool on) {                                                                            \
        m_##get = on;                                                                              \
        changed();                                                                                 \
    }
#define TBX_NOTHING(get, set, key, fallback, meaning)
    TOMBOLIX_SETTINGS(TBX_OPTION_ACCESSORS, TBX_NOTHING)
#undef TBX_OPTION_ACCESSORS

    MarkingMode markingMode() const {
        return m_highlightSelected ? MarkingMode::Highlight : MarkingMode::Delete;
    }

    // Every option back to the value it has when its key is missing.
    void restoreFallbacks() {
#define TBX_OPTION_FALLBACK(get, set, key, fallback, meaning) m_##get = fallback;
        TOMBOLIX_SETTINGS(TBX_OPTION_FALLBACK, TBX_NOTHING)
#undef TBX_OPTION_FALLBACK
        changed();
    }

    std::function<void()> onChanged;

private:
    void changed() {
        if (onChanged)
            onChanged();
    }
#define TBX_OPTION_MEMBER(get, set, key, fallback, meaning) bool m_##get = fallback;
    TOMBOLIX_SETTINGS(TBX_OPTION_MEMBER, TBX_NOTHING)
#undef TBX_OPTION_MEMBER
};

// The option keys in the order they are loaded, with their accessors.
struct OptionKey {
    const char* key;
    bool fallback;
    bool (Options::*get)() const;
    void (Options::*set)(bool);
};

inline constexpr std::array kOptionKeys{
#define TBX_OPTION_KEY(get, set, key, fallback, meaning)                                           \
    OptionKey{key, fallback, &Options::get, &Options::set},
    TOMBOLIX_SETTINGS(TBX_OPTION_KEY, TBX_NOTHING)
#undef TBX_OPTION_KEY
};

#undef TBX_NOTHING

} // namespace tbx
