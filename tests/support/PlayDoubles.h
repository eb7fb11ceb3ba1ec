#pragma once

#include "platform/Dialogs.h"
#include "platform/Random.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <random>

namespace tbx::test {

// A play's stream of choices. The standard fixes the engine's output, and ranges
// are cut from it by hand because the library's distributions differ between
// libraries: a seed makes the same play on every machine.
class PlayRandom {
public:
    explicit PlayRandom(std::uint64_t seed) : m_engine(seed) {}
    int below(int n) {
        return n <= 1 ? 0 : static_cast<int>(m_engine() % static_cast<unsigned>(n));
    }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool chance(int percent) { return below(100) < percent; }
    double unit() { return static_cast<double>(m_engine() >> 11) * 0x1.0p-53; }

private:
    std::mt19937_64 m_engine;
};

// The program's own random numbers, from a stream of the play: what a quick pick
// or the automatic draw picks is decided by the seed, never by the clock.
class PlayProgramRandom final : public Random {
public:
    explicit PlayProgramRandom(std::uint64_t seed) : m_stream(seed) {}
    void seedFromClock() override {}
    double next() override { return m_stream.unit(); }

private:
    PlayRandom m_stream;
};

// The user in front of the dialogs: answers a message with one of its buttons,
// chooses an item of a menu that pops up (or dismisses it), and names the file
// the play wants. Everything shown and answered goes to the log, paths written
// relative to the program folder.
class PlayDialogs final : public Dialogs {
public:
    PlayDialogs(PlayRandom& choices, QStringList& log, std::function<QString(QString)> relative)
        : m_choices(choices), m_log(log), m_relative(std::move(relative)) {}

    MsgResult messageBox(const QString& text, const QString& title, MsgIcon icon,
                         MsgButtons buttons) override;
    std::optional<PopupChoice> popupMenu(const PopupMenu& menu, int x, int y) override;
    std::optional<QString> openFileDialog(const FileDialogRequest& request) override;
    std::optional<QString> saveFileDialog(const FileDialogRequest& request) override;

    // The item the next menu is opened for; when the menu does not offer it, the
    // menu is dismissed. Without one, an item is chosen at random.
    std::optional<PopupChoice> wanted;
    // What the file dialogs answer until it is changed; nothing cancels them.
    std::optional<QString> fileAnswer;
    // Menus whose items are never chosen at random.
    QStringList avoidedMenus;

private:
    PlayRandom& m_choices;
    QStringList& m_log;
    std::function<QString(QString)> m_relative;
};

} // namespace tbx::test
