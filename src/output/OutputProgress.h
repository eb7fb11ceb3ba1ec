#pragma once

#include <QString>

#include <cmath>

namespace tbx {

// How a long output shows its progress and hears a cancel. The print dialog drives
// it: it draws in its progress bar when the bar is shown and otherwise puts the text
// into its status line, and it lets the window process events for a moment (0.1 s)
// at each call so that its Cancel button can be clicked.
class OutputProgress {
public:
    virtual ~OutputProgress() = default;
    // A phase begins: its text, with the bar filled to `share` (0 to 1).
    virtual void phase(const QString& text, double share) = 0;
    // The player lines begin: the bar shows "0%"; without the bar the status line
    // shows `statusText`.
    virtual void linesBegin(const QString& statusText) = 0;
    // `walked` of `total` lines have been walked; only the bar shows it.
    virtual void lineWalked(int walked, int total) = 0;
    virtual bool cancelRequested() const = 0;

    // The bar's percentage after `walked` of `total` lines (halves to the even neighbour).
    static int percent(int walked, int total) {
        return total <= 0 ? 100 : static_cast<int>(std::lrint(100.0 / total * walked));
    }
};

// Progress that nobody watches: a command line, a benchmark.
class NoProgress final : public OutputProgress {
public:
    void phase(const QString&, double) override {}
    void linesBegin(const QString&) override {}
    void lineWalked(int, int) override {}
    bool cancelRequested() const override { return false; }
};

} // namespace tbx
