#pragma once

#include "platform/Colour.h"

#include <QString>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace tbx {

// Positions and sizes are in twips (1/1440 inch).
struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int right() const { return left + width; }
    int bottom() const { return top + height; }
};

struct Label {
    QString caption;
    Rect rect;
    bool visible = true;
    Colour backColor = 0;
    Colour foreColor = 0;
    bool transparent = true;
    bool bold = false;
    bool border = false;
    QString toolTip;
};

struct TextBox {
    QString text;
    Rect rect; // inside its frame
    int selStart = 0;
    int selLength = 0;
    bool locked = false;
    bool enabled = true;
    int maxLength = 0; // 0: no limit
    bool modified = false;
    Colour backColor = 0;
    // Moves each time the whole text is selected, so a view can follow.
    int selectAllCount = 0;

    void setText(const QString& t) {
        if (t != text)
            modified = true;
        text = t;
    }
    void selectAll() {
        selStart = 0;
        selLength = static_cast<int>(text.size());
        ++selectAllCount;
    }
};

struct Button {
    QString caption;
    QString toolTip;
    Rect rect;
    bool enabled = true;
    bool visible = true;
    Colour backColor = 0;
    bool bold = false;
};

struct CheckBox {
    int value = 0; // 0 unchecked, 1 checked, 2 grey
    bool visible = true;
};

struct ScrollBar {
    int value = 0;
    int min = 0;
    int max = 0;
    int smallChange = 1;
    int largeChange = 1;
    Rect rect;
    bool visible = true;

    // Moves the thumb as the widget does, kept within min..max; true when the
    // value changed (and a Change event is due).
    bool moveTo(int target) {
        target = std::clamp(target, min, max);
        if (target == value)
            return false;
        value = target;
        return true;
    }
};

struct Frame {
    Rect rect;
    bool visible = true;
    Colour backColor = 0;
};

struct Shape {
    Rect rect;
    Colour borderColor = 0;
    int borderWidth = 1;
};

struct Line {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
};

struct Timer {
    bool enabled = false;
    int interval = 0; // milliseconds
};

struct MenuItem {
    QString caption;
    bool checked = false;
    bool visible = true;
    bool enabled = true;

    bool isSeparator() const { return caption == QLatin1String("-"); }
};

using MenuArray = std::vector<MenuItem>;

} // namespace tbx
