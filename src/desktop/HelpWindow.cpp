#include "HelpWindow.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace tbx::desktop {

namespace {

QToolButton* helpButton(QWidget* parent, const char* icon, const QString& text,
                        const QString& tip) {
    auto* b = new QToolButton(parent);
    b->setIcon(QIcon(QString::fromUtf8(icon)));
    b->setIconSize(QSize(18, 18));
    b->setText(text);
    b->setToolTip(tip);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    return b;
}

} // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Tombolix Help"));
    setWindowIcon(QIcon(QStringLiteral(":/emblem.svg")));
    resize(680, 560);

    m_contents = helpButton(this, ":/icons/help-contents.svg", QStringLiteral("&Contents"),
                            QStringLiteral(" Contents "));
    m_back = helpButton(this, ":/icons/help-back.svg", QStringLiteral("&Back"),
                        QStringLiteral(" Back "));
    m_forward = helpButton(this, ":/icons/help-forward.svg", QStringLiteral("&Forward"),
                           QStringLiteral(" Forward "));
    m_browser = new QTextBrowser(this);
    m_browser->setOpenExternalLinks(true);
    m_back->setEnabled(false);
    m_forward->setEnabled(false);

    connect(m_contents, &QToolButton::clicked, this,
            [this] { showTopic(m_folder, QStringLiteral("index")); });
    connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QToolButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QToolButton::setEnabled);
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = m_browser->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("Tombolix Help")
                                       : QStringLiteral("Tombolix Help - ") + title);
    });

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 2);
    bar->addWidget(m_contents);
    bar->addWidget(m_back);
    bar->addWidget(m_forward);
    bar->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(m_browser, 1);
}

void HelpWindow::showTopic(const QString& folder, const QString& topic) {
    m_folder = folder;
    const QString page = folder + QLatin1Char('/') + topic + QStringLiteral(".html");
    if (!QFileInfo::exists(page)) {
        m_browser->setHtml(
            QStringLiteral("<h2>Help page not found</h2><p>The help page <b>%1</b> is not in "
                           "<code>%2</code>.</p><p>Install Tombolix again to put its help "
                           "pages back.</p>")
                .arg(topic.toHtmlEscaped(), folder.toHtmlEscaped()));
        setWindowTitle(QStringLiteral("Tombolix Help"));
        return;
    }
    const QUrl url = QUrl::fromLocalFile(page);
    if (m_browser->source() != url)
        m_browser->setSource(url);
    else
        m_browser->reload();
}

} // namespace tbx::desktop
