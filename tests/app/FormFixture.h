#pragma once

#include "app/FrmTombolix.h"
#include "support/Doubles.h"

#include <gtest/gtest.h>

#include <optional>

namespace tbx::test {

// A main window over the test doubles. The form is made on first use so a
// test can arrange the doubles (command line, screen, settings) before it.
class FormTest : public testing::Test {
protected:
    FrmTombolix& form() {
        if (!m_form)
            m_form.emplace(tp.platform());
        return *m_form;
    }

    // The load event, as the window system sends it.
    FrmTombolix& load() {
        form().onLoad();
        return *m_form;
    }

    // Runs the opening animation to its end; the number of ticks it took.
    int runAnimation() {
        FrmTombolix& f = form();
        int ticks = 0;
        while (f.Timer2.enabled && ticks < 1000) {
            f.onTimer2Tick();
            ++ticks;
        }
        return ticks;
    }

    // Load, show, activate and animate: the window as the user first gets it.
    FrmTombolix& startUp() {
        load();
        m_form->visible = true;
        m_form->onActivate();
        runAnimation();
        return *m_form;
    }

    QString stored(const char* key) const {
        const auto it = tp.settings.values.find(QString::fromUtf8(key));
        return it == tp.settings.values.end() ? QStringLiteral("<missing>") : it->second;
    }

    void store(const char* key, const char* value) {
        tp.settings.values[QString::fromUtf8(key)] = QString::fromUtf8(value);
    }

    TestPlatform tp;

private:
    std::optional<FrmTombolix> m_form;
};

} // namespace tbx::test
