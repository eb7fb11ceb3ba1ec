#include "WindowPlace.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace tbx::desktop {

namespace {

// The gap between the main window and a window beside it.
constexpr int kGap = 8;

long long area(const QRect& r) {
    return r.isEmpty() ? 0 : static_cast<long long>(r.width()) * r.height();
}

long long covered(const QRect& window, const QList<QRect>& parts) {
    long long sum = 0;
    for (const QRect& part : parts)
        sum += area(window.intersected(part));
    return sum;
}

// A place moved onto the screen, its top-left corner kept on it when it is too big.
QPoint onScreen(QPoint at, const QSize& size, const QRect& screen) {
    at.setX(std::max(screen.left(), std::min(at.x(), screen.right() + 1 - size.width())));
    at.setY(std::max(screen.top(), std::min(at.y(), screen.bottom() + 1 - size.height())));
    return at;
}

} // namespace

QPoint placeBeside(const QSize& size, const QRect& main, const QList<QRect>& keepClear,
                   const QRect& screen, const QList<QRect>& others) {
    const int w = size.width();
    const int h = size.height();
    // Beside the main window, level with its top (or its left), in the order people
    // look for a second window; each side also below (or after) the windows already
    // there, so that a second window does not hide the first.
    std::vector<QPoint> beside;
    const int right = main.right() + 1 + kGap;
    const int left = main.left() - kGap - w;
    const int below = main.bottom() + 1 + kGap;
    const int above = main.top() - kGap - h;
    for (int x : {right, left}) {
        beside.emplace_back(x, main.top());
        for (const QRect& other : others)
            beside.emplace_back(x, other.bottom() + 1 + kGap);
    }
    for (int y : {below, above}) {
        beside.emplace_back(main.left(), y);
        for (const QRect& other : others)
            beside.emplace_back(other.right() + 1 + kGap, y);
    }
    for (bool clearOfOthers : {true, false}) {
        for (const QPoint& at : beside) {
            const QPoint fitted = onScreen(at, size, screen);
            const QRect place(fitted, size);
            const bool overOther =
                clearOfOthers && std::any_of(others.begin(), others.end(),
                                             [&](const QRect& o) { return o.intersects(place); });
            if (screen.contains(place) && !place.intersects(main) && !overOther)
                return fitted;
        }
    }

    // No room: try the screen's corners and edges and the edges of what to keep clear.
    std::vector<int> xs{screen.left(), screen.right() + 1 - w, main.left(), main.right() + 1 - w};
    std::vector<int> ys{screen.top(), screen.bottom() + 1 - h, main.top(), main.bottom() + 1 - h};
    // The area covered changes its slope only where an edge of the window meets an edge
    // of a part: the least is at one of those places (or at the screen's edges).
    for (const QRect& part : keepClear) {
        xs.insert(xs.end(), {part.left() - w, part.left(), part.right() + 1 - w, part.right() + 1});
        ys.insert(ys.end(), {part.top() - h, part.top(), part.bottom() + 1 - h, part.bottom() + 1});
    }
    QPoint best = onScreen(beside.front(), size, screen);
    long long bestCover = std::numeric_limits<long long>::max();
    long long bestMain = std::numeric_limits<long long>::max();
    for (int x : xs) {
        for (int y : ys) {
            const QPoint at = onScreen({x, y}, size, screen);
            const QRect place(at, size);
            const long long cover = covered(place, keepClear);
            const long long overMain = area(place.intersected(main));
            if (cover < bestCover || (cover == bestCover && overMain < bestMain)) {
                best = at;
                bestCover = cover;
                bestMain = overMain;
            }
        }
    }
    return best;
}

QRect placeClearOf(const QRect& window, const QRect& line, const QRect& screen, int minHeight) {
    if (!window.intersects(line))
        return window;
    QSize size = window.size();
    std::vector<QPoint> moves{{window.left(), line.bottom() + 1},
                              {window.left(), line.top() - size.height()},
                              {line.right() + 1, window.top()},
                              {line.left() - size.width(), window.top()}};
    // Shortened into the larger room above or below the line, when that room is enough.
    const int above = line.top() - screen.top();
    const int below = screen.bottom() - line.bottom();
    const int room = std::max(above, below);
    const bool shorten = room >= minHeight && room < size.height();
    QRect best = window;
    long long bestCover = area(window.intersected(line));
    int bestDistance = std::numeric_limits<int>::max();
    const auto consider = [&](QPoint move, QSize moved) {
        const QRect place(onScreen(move, moved, screen), moved);
        const long long cover = area(place.intersected(line));
        const int distance = (place.topLeft() - window.topLeft()).manhattanLength();
        if (cover < bestCover || (cover == bestCover && distance < bestDistance)) {
            best = place;
            bestCover = cover;
            bestDistance = distance;
        }
    };
    for (const QPoint& move : moves)
        consider(move, size);
    if (bestCover > 0 && shorten) {
        size.setHeight(room);
        consider(below >= above ? QPoint(window.left(), line.bottom() + 1)
                                : QPoint(window.left(), screen.top()),
                 size);
    }
    return best;
}

} // namespace tbx::desktop
