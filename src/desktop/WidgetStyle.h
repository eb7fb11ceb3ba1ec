#pragma once

#include "Twips.h"

#include <QFont>
#include <QPalette>
#include <QWidget>

namespace tbx::desktop {

// The window's text face at a pixel size.
inline QFont uiFont(int pixels, bool bold = false) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// Fills a widget with one colour, text boxes included.
inline void setBackground(QWidget* w, const QColor& colour) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    pal.setColor(QPalette::Base, colour);
    w->setPalette(pal);
    w->setAutoFillBackground(true);
}

// Moves a widget to a model rectangle; nothing when it is there already.
inline void place(QWidget* w, const Rect& r) {
    const QRect g = toPixels(r);
    if (w->geometry() != g)
        w->setGeometry(g);
}

} // namespace tbx::desktop
