#pragma once

#include "support/Doubles.h"

#include "app/FrmTombolix.h"
#include "desktop/MainWindow.h"

#include <QApplication>

namespace tbx::test {

// The window as the user first gets it: loaded, shown and past its opening.
struct ShownWindow {
    explicit ShownWindow(TestPlatform& tp) : ShownWindow(tp.platform()) {}
    explicit ShownWindow(const Platform& platform) : form(platform), window(form) {
        form.onLoad();
        window.render();
        window.show();
        window.activateWindow();
        form.onActivate();
        while (form.Timer2.enabled)
            form.onTimer2Tick();
        window.render();
        QApplication::processEvents();
    }
    FrmTombolix form;
    desktop::MainWindow window;
};

} // namespace tbx::test
