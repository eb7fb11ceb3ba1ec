#pragma once

#include <QWidget>

class QTextBrowser;
class QToolButton;

namespace tbx::desktop {

// The help window: the program's own HTML help pages, with contents, back and
// forward, and links between the pages.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows `topic`.html from `folder`; a page that is missing is said to be so.
    void showTopic(const QString& folder, const QString& topic);

    QTextBrowser* browser() const { return m_browser; }
    QToolButton* backButton() const { return m_back; }
    QToolButton* forwardButton() const { return m_forward; }
    QToolButton* contentsButton() const { return m_contents; }

private:
    QTextBrowser* m_browser = nullptr;
    QToolButton* m_contents = nullptr;
    QToolButton* m_back = nullptr;
    QToolButton* m_forward = nullptr;
    QString m_folder;
};

} // namespace tbx::desktop
