/*
 * Shows a non-modal window with the program's details and the library licences, driven by an
 * AboutBox. sync() brings the window in line with the box's visible flag and refills the texts on
 * each showing. When the user closes it, done() emits closed() so that the owner can update its
 * state, and a click on the web address is passed on as webClicked().
 */
#include "AboutDialog.h"

#include "AboutWheel.h"
#include "Twips.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace tbx::desktop {

namespace {

QFont aboutFont(int pixels, bool bold = false) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// If the resource cannot be opened the result is empty, and the licence pane is simply blank.
QString licenceText() {
    QFile file(QStringLiteral(":/about/licences.html"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setModal(false);
    setWindowTitle(QStringLiteral("About Tombolix"));

    m_wheel = new AboutWheel(this);
    m_name = new QLabel(this);
    m_name->setFont(aboutFont(22, true));
    m_version = new QLabel(this);
    m_version->setFont(aboutFont(12));
    m_maker = new QLabel(this);
    m_maker->setFont(aboutFont(12, true));
    m_web = new QLabel(this);
    m_web->setFont(aboutFont(12));
    m_web->setTextFormat(Qt::RichText);
    m_web->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // With this off the label emits linkActivated instead of opening the address itself. The
    // licence pane below does open its links directly.
    m_web->setOpenExternalLinks(false);
    connect(m_web, &QLabel::linkActivated, this, [this] { Q_EMIT webClicked(); });
    auto* notice = new QLabel(QStringLiteral("Written for amusement only."), this);
    notice->setFont(aboutFont(11));

    auto* facts = new QVBoxLayout;
    facts->addWidget(m_name);
    facts->addWidget(m_version);
    facts->addSpacing(6);
    facts->addWidget(m_maker);
    facts->addWidget(m_web);
    facts->addSpacing(6);
    facts->addWidget(notice);
    facts->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addWidget(m_wheel, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(facts, 1);

    auto* librariesTitle = new QLabel(QStringLiteral("Libraries and their licences"), this);
    librariesTitle->setFont(aboutFont(12, true));
    m_licences = new QTextBrowser(this);
    m_licences->setFont(aboutFont(11));
    m_licences->setOpenExternalLinks(true);
    m_licences->setHtml(licenceText());

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setDefault(true);
    // accept() ends in done(), so the OK button reports closed() like the other ways out.
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addWidget(librariesTitle);
    layout->addWidget(m_licences, 1);
    layout->addLayout(buttons);
}

// Does nothing when the window already matches, so repeated calls neither refill the texts nor
// take the focus again.
void AboutDialog::sync(const AboutBox& about) {
    if (about.visible == isVisible())
        return;
    // While this is set, done() emits no closed(): the change came from the state, which needs no
    // report back.
    m_syncing = true;
    if (about.visible) {
        m_name->setText(AboutBox::programName());
        m_version->setText(AboutBox::versionText());
        m_maker->setText(AboutBox::makerName());
        // The address goes into markup as both link target and visible text, so characters such as
        // & must be escaped.
        const QString address = about.webAddress().toHtmlEscaped();
        m_web->setText(QStringLiteral("<a href=\"%1\">%1</a>").arg(address));
        // Size and place are set before show(), and again at each showing, so a window the user
        // moved returns to the box's rectangle.
        const QRect r = toPixels(about.rect);
        resize(r.size());
        move(r.topLeft());
        show();
        raise();
        activateWindow();
        m_ok->setFocus();
    } else {
        hide();
    }
    m_syncing = false;
}

// Escape and the title bar's close button also arrive here, through reject(). The base call hides
// the dialog first, so a sync() run from closed() already finds it hidden.
void AboutDialog::done(int result) {
    QDialog::done(result);
    if (!m_syncing)
        Q_EMIT closed();
}

} // namespace tbx::desktop
