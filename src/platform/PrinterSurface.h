#pragma once

#include "Colour.h"

#include <QString>
#include <optional>

namespace tbx {

// Pictures a printout can paint.
enum class PrintPicture { Emblem };

// How `line` draws its rectangle: the outline only, or filled.
enum class BoxStyle { Box, Filled };

// The printer as the printed report drives it. Positions and sizes are twips
// from the top-left corner of the drawing area. A job begins with the first
// drawing on a fresh surface and ends with endDoc (released to the printer) or
// killDoc (abandoned). Failures of the printer raise AppError.
class PrinterSurface {
public:
    virtual ~PrinterSurface() = default;

    // 1 = portrait.
    virtual void setOrientation(int orientation) = 0;
    // Width of the drawing area.
    virtual double scaleWidth() const = 0;

    virtual double currentX() const = 0;
    virtual double currentY() const = 0;
    virtual void setCurrentX(double x) = 0;
    virtual void setCurrentY(double y) = 0;

    virtual void setFontName(const QString& name) = 0;
    virtual void setFontSize(double points) = 0;
    virtual void setFontBold(bool bold) = 0;
    virtual void setForeColor(Colour colour) = 0;
    // False: a text is painted on its own white background; true: only its glyphs.
    virtual void setFontTransparent(bool transparent) = 0;
    // Pen width of outlines, in device units.
    virtual void setDrawWidth(int width) = 0;

    // Draws one line of text with its top-left corner at the drawing position, then
    // moves the position to x = 0 and one line of the current font down.
    virtual void print(const QString& text) = 0;
    // The rectangle (x, y) to (x + dx, y + dy); afterwards the position is its far corner.
    virtual void line(double x, double y, double dx, double dy, Colour colour, BoxStyle style) = 0;
    // Draws the picture scaled into the rectangle; the position does not move.
    virtual void paintPicture(PrintPicture picture, double x, double y, double w, double h) = 0;
    virtual double textWidth(const QString& text) const = 0;
    virtual double textHeight(const QString& text) const = 0;

    virtual void newPage() = 0;
    virtual void endDoc() = 0;
    virtual void killDoc() = 0;
    // Name of the printer; nothing when no printer is installed.
    virtual std::optional<QString> deviceName() const = 0;
};

} // namespace tbx
