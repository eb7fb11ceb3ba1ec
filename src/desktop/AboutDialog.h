#pragma once

#include "app/ui/AboutBox.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTextBrowser;

namespace tbx::desktop {

class AboutWheel;

// The about box: shown while the model's about box is open, centred where the
// model places it. Closing it in any way (button, Esc, close box) is reported.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent);

    void sync(const AboutBox& about);

    QLabel* webLink() const { return m_web; }
    QTextBrowser* licences() const { return m_licences; }
    AboutWheel* wheel() const { return m_wheel; }

Q_SIGNALS:
    void closed();
    void webClicked();

public Q_SLOTS:
    void done(int result) override;

private:
    AboutWheel* m_wheel = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_version = nullptr;
    QLabel* m_maker = nullptr;
    QLabel* m_web = nullptr;
    QTextBrowser* m_licences = nullptr;
    QPushButton* m_ok = nullptr;
    bool m_syncing = false;
};

} // namespace tbx::desktop
