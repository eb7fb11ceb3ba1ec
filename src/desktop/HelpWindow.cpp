/*
 * Shows the program's help pages in a window with a contents tree, a keyword index and a full-text
 * search beside the page. showTopic() is the way in: it opens the collection of a folder when the
 * folder is new, turns the topic into a URL and loads it, falling back to loose HTML files when no
 * collection opens. Picks from the tree, index and search results end in showUrl(), and the
 * browser's sourceChanged signal then updates the title and the mark in the tree. The engine, tree
 * and keyword list are replaced together by openCollection() and closeCollection(), so they are
 * null while no collection is open. A search asked for before the index is ready waits in
 * m_pendingSearch.
 */
#include "HelpWindow.h"

#include "HelpCollection.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHelpContentModel>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexModel>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QHelpSearchEngine>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

namespace tbx::desktop {

namespace {

// The folder the help project puts the pages in, inside its namespace.
const QString kVirtualFolder = QStringLiteral("help");
const QString kWindowTitle = QStringLiteral("Tombolix Help");

QToolButton* helpButton(QWidget* parent, const char* icon, const QString& text,
                        const QString& tip) {
    auto* b = new QToolButton(parent);
    b->setIcon(QIcon(QString::fromUtf8(icon)));
    const int side = parent->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, parent);
    b->setIconSize(QSize(side, side));
    b->setText(text);
    b->setToolTip(tip);
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    return b;
}

// The words of what the user typed, each as a prefix, so that "cop" finds "copies"
// and signs such as the dashes of "--rows" never reach the search syntax.
QString searchQuery(const QString& typed) {
    // A word is a run of letters, digits and underscores of any script: "--rows 2" becomes "rows*
    // 2*". Input made only of signs gives an empty string, which askSearch() takes as nothing to
    // search for.
    static const QRegularExpression word(QStringLiteral("[\\w]+"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    QStringList words;
    for (auto it = word.globalMatch(typed); it.hasNext();)
        words << it.next().captured() + QLatin1Char('*');
    return words.join(QLatin1Char(' '));
}

// Search snippets come as HTML; this drops the markup and folds line breaks and runs of blanks
// into single spaces, to fit a tool tip.
QString plainText(const QString& html) {
    QTextDocument doc;
    doc.setHtml(html);
    return doc.toPlainText().simplified();
}

} // namespace

// Reads the pages of the help collection; other addresses as a text browser does.
class HelpBrowser : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    // The engine is not owned. closeCollection() sets this back to null before it destroys the
    // engine.
    void setEngine(const QHelpEngine* engine) { m_engine = engine; }

    QVariant loadResource(int type, const QUrl& name) override {
        // Pictures and style sheets that a help page names by relative address come through here
        // too, since they resolve to the same scheme.
        if (m_engine && name.scheme() == QLatin1String("qthelp"))
            return m_engine->fileData(name);
        return QTextBrowser::loadResource(type, name);
    }

private:
    const QHelpEngine* m_engine = nullptr;
};

// Builds the parts that last as long as the window. The tree and the keyword list belong to a
// collection, so the tabs only hold layouts for them, and the finder stays hidden until
// showTopic() has opened one.
HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(kWindowTitle);
    setWindowIcon(QIcon(QStringLiteral(":/emblem.svg")));

    m_contents = helpButton(this, ":/icons/help-contents.svg", QStringLiteral("&Contents"),
                            QStringLiteral(" Contents "));
    m_back = helpButton(this, ":/icons/help-back.svg", QStringLiteral("&Back"),
                        QStringLiteral(" Back "));
    m_forward = helpButton(this, ":/icons/help-forward.svg", QStringLiteral("&Forward"),
                           QStringLiteral(" Forward "));
    m_browser = new HelpBrowser(this);
    // Links are followed here: help pages in the window, web addresses in the web browser.
    m_browser->setOpenLinks(false);
    m_back->setEnabled(false);
    m_forward->setEnabled(false);

    m_finder = new QTabWidget(this);
    m_finder->setDocumentMode(true);
    // The marked letters of the tabs, buttons and labels in this window all differ, so each Alt
    // key has one target; a new one needs a free letter.
    m_finder->addTab(buildContentsTab(), QStringLiteral("Con&tents"));
    m_finder->addTab(buildIndexTab(), QStringLiteral("&Index"));
    m_finder->addTab(buildSearchTab(), QStringLiteral("&Search"));
    m_finder->hide();
    m_chooser = new QMenu(this);
    // A tab chosen from the keyboard is ready to type into.
    connect(m_finder, &QTabWidget::currentChanged, this, [this](int tab) {
        // The numbers follow the order of the addTab() calls. The connection is made after them,
        // so adding the tabs moves no focus. The tree is null while no collection is open, hence
        // the test below.
        QWidget* target = tab == 1   ? static_cast<QWidget*>(m_indexFilter)
                          : tab == 2 ? static_cast<QWidget*>(m_searchEdit)
                                     : static_cast<QWidget*>(m_contentsTree);
        if (target)
            target->setFocus();
    });

    // m_folder is the folder shown last, so this loads the start page without opening the
    // collection again.
    connect(m_contents, &QToolButton::clicked, this,
            [this] { showTopic(m_folder, QStringLiteral("index")); });
    connect(m_back, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forward, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_back, &QToolButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forward, &QToolButton::setEnabled);
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpWindow::followLink);
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        // The contents page is titled as the window already is.
        const QString title = m_browser->documentTitle().simplified();
        // The signal comes once the page is loaded, so the title read is the new one: a page
        // titled "Marking" gives "Tombolix Help - Marking".
        setWindowTitle(title.isEmpty() || title.startsWith(kWindowTitle, Qt::CaseInsensitive)
                           ? kWindowTitle
                           : kWindowTitle + QStringLiteral(" - ") + title);
        markInContents(url);
    });
    // As a window shortcut it works whichever child has the focus.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 2);
    bar->addWidget(m_contents);
    bar->addWidget(m_back);
    bar->addWidget(m_forward);
    bar->addStretch(1);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(m_finder);
    m_splitter->addWidget(m_browser);
    m_splitter->setStretchFactor(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(m_splitter, 1);

    // Sized by the text, so the window keeps its proportions on any screen.
    const QFontMetrics fm(font());
    // With characters 7 pixels wide on average, the finder gets 308 pixels and the page 672, in a
    // window 980 wide.
    const int side = fm.averageCharWidth() * 44;
    resize(side + fm.averageCharWidth() * 96, fm.lineSpacing() * 42);
    m_splitter->setSizes({side, width() - side});
}

HelpWindow::~HelpWindow() = default;

QTextBrowser* HelpWindow::browser() const {
    return m_browser;
}

// The page has no parent yet; addTab() takes it over. openCollection() adds the tree to the layout
// kept here.
QWidget* HelpWindow::buildContentsTab() {
    auto* page = new QWidget;
    m_contentsPage = new QVBoxLayout(page);
    m_contentsPage->setContentsMargins(0, 0, 0, 0);
    return page;
}

QWidget* HelpWindow::buildIndexTab() {
    auto* page = new QWidget;
    m_indexPage = new QVBoxLayout(page);
    m_indexPage->setContentsMargins(4, 4, 4, 4);
    auto* label = new QLabel(QStringLiteral("Type the &word to look up:"), page);
    m_indexFilter = new QLineEdit(page);
    m_indexFilter->setClearButtonEnabled(true);
    label->setBuddy(m_indexFilter);
    // Lets eventFilter() pass the arrow and page keys on to the list.
    m_indexFilter->installEventFilter(this);
    m_indexPage->addWidget(label);
    m_indexPage->addWidget(m_indexFilter);
    // The box outlasts the list, which changes with the collection, so the pointer is read at each
    // keystroke and may be null.
    connect(m_indexFilter, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (m_indexList)
            m_indexList->filterIndices(text);
    });
    connect(m_indexFilter, &QLineEdit::returnPressed, this, [this] {
        if (m_indexList)
            m_indexList->activateCurrentItem();
    });
    return page;
}

QWidget* HelpWindow::buildSearchTab() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* label = new QLabel(QStringLiteral("T&ype the words to find:"), page);
    m_searchEdit = new QLineEdit(page);
    m_searchEdit->setClearButtonEnabled(true);
    label->setBuddy(m_searchEdit);
    m_searchButton = new QPushButton(QStringLiteral("Fi&nd"), page);
    m_searchNote = new QLabel(page);
    m_searchNote->setWordWrap(true);
    m_searchResults = new QListWidget(page);
    // Long titles wrap rather than hide behind a scroll bar.
    m_searchResults->setWordWrap(true);
    m_searchResults->setResizeMode(QListView::Adjust);
    m_searchResults->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* row = new QHBoxLayout;
    row->addWidget(m_searchEdit, 1);
    row->addWidget(m_searchButton);
    layout->addWidget(label);
    layout->addLayout(row);
    layout->addWidget(m_searchNote);
    layout->addWidget(m_searchResults, 1);
    connect(m_searchEdit, &QLineEdit::returnPressed, this, &HelpWindow::askSearch);
    connect(m_searchButton, &QPushButton::clicked, this, &HelpWindow::askSearch);
    // listSearchResults() stores the address under this role. Where one click also activates an
    // item, both signals below arrive, and showUrl() ignores the second.
    const auto open = [this](QListWidgetItem* item) { showUrl(item->data(Qt::UserRole).toUrl()); };
    connect(m_searchResults, &QListWidget::itemActivated, this, open);
    connect(m_searchResults, &QListWidget::itemClicked, this, open);
    return page;
}

// Up and down in the keyword box walk the keyword list, as in every help index.
bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_indexFilter && m_indexList && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // The focus stays in the box, so typing can go on between the steps. Returning true
            // keeps the key from the box as well.
            QCoreApplication::sendEvent(m_indexList, event);
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void HelpWindow::showTopic(const QString& folder, const QString& topic) {
    // m_opened is set even if opening fails, so a folder without a usable collection is not tried
    // again for every topic; its loose pages are used instead.
    if (!m_opened || folder != m_folder) {
        m_folder = folder;
        m_opened = true;
        m_finder->setVisible(openCollection(folder));
    }
    // A topic may name a place in its page: "marking#nearest".
    const qsizetype hash = topic.indexOf(QLatin1Char('#'));
    // "marking#nearest" has its sign at 7, giving the page "marking.html" and, further down, the
    // fragment "nearest".
    const QString page = (hash < 0 ? topic : topic.left(hash)) + QStringLiteral(".html");
    QUrl url;
    if (m_engine) {
        url.setScheme(QStringLiteral("qthelp"));
        url.setHost(m_namespace);
        url.setPath(QLatin1Char('/') + kVirtualFolder + QLatin1Char('/') + page);
        // No data means that the collection lacks the page; the cleared URL leads to
        // showMissing().
        if (m_engine->fileData(url).isEmpty())
            url.clear();
    } else if (QFileInfo::exists(folder + QLatin1Char('/') + page)) {
        url = QUrl::fromLocalFile(folder + QLatin1Char('/') + page);
    }
    if (url.isEmpty()) {
        showMissing(folder, page);
        return;
    }
    if (hash >= 0)
        url.setFragment(topic.mid(hash + 1));
    if (m_browser->source() != url) {
        m_browser->setSource(url);
    } else {
        // showMissing() replaces the text but leaves source() at the page before, so equal URLs do
        // not prove that the page is on view. Loading it again brings it back.
        m_browser->reload();
        if (url.hasFragment())
            m_browser->scrollToAnchor(url.fragment());
    }
}

void HelpWindow::showMissing(const QString& folder, const QString& topic) {
    // Both names are escaped because they go into HTML, and are filled in by one arg() call, so a
    // "%2" within the first is not taken for a place holder.
    m_browser->setHtml(
        QStringLiteral("<h2>Help page not found</h2><p>The help page <b>%1</b> is not in "
                       "<code>%2</code>.</p><p>Install Tombolix again to put its help "
                       "pages back.</p>")
            .arg(topic.toHtmlEscaped(), folder.toHtmlEscaped()));
    // setHtml() emits no sourceChanged, so the title of the page before would otherwise remain.
    setWindowTitle(kWindowTitle);
}

// Replaces whatever collection is open. On false there is no engine, and showTopic() hides the
// finder and looks for loose files.
bool HelpWindow::openCollection(const QString& folder) {
    closeCollection();
    // Kept as a member because it holds the lock or the private folder of the copy, which must
    // last as long as the engine uses the file.
    m_collection = std::make_unique<HelpCollection>();
    if (!m_collection->prepare(folder))
        return false;
    m_engine = std::make_unique<QHelpEngine>(m_collection->file());
    // Has to be set before setupData(), which may already write to the collection.
    m_engine->setReadOnly(!m_collection->writable());
    // Made before the setup, which starts indexing what is not indexed yet: in the
    // background, so the window answers while it runs.
    QHelpSearchEngine* search = m_engine->searchEngine();
    connect(search, &QHelpSearchEngine::indexingStarted, this,
            [this] { m_searchIndex = SearchIndex::Building; });
    connect(search, &QHelpSearchEngine::indexingFinished, this, [this] {
        m_searchIndex = SearchIndex::Ready;
        // Runs the query that askSearch() left waiting while the index was being built.
        if (!m_pendingSearch.isEmpty())
            runSearch();
    });
    connect(search, &QHelpSearchEngine::searchingFinished, this, &HelpWindow::listSearchResults);
    const QStringList docs =
        m_engine->setupData() ? m_engine->registeredDocumentations() : QStringList();
    // A failed setup and a collection without documentation are treated alike: everything made so
    // far is taken down again.
    if (docs.isEmpty()) {
        closeCollection();
        return false;
    }
    // Only the first namespace counts; showTopic() uses it as the host of its URLs.
    m_namespace = docs.first();
    m_browser->setEngine(m_engine.get());

    m_contentsTree = m_engine->contentWidget();
    m_contentsTree->setHeaderHidden(true);
    m_contentsPage->addWidget(m_contentsTree);
    connect(m_contentsTree, &QHelpContentWidget::linkActivated, this, &HelpWindow::showUrl);
    // A topic of the contents opens with one click, as a link does.
    connect(m_contentsTree, &QHelpContentWidget::clicked, this, [this](const QModelIndex& index) {
        if (const QHelpContentItem* item = m_engine->contentModel()->contentItemAt(index))
            showUrl(item->url());
    });
    // The contents are built in the background, often after the first page is shown, so the mark
    // is set again here for the page already in the browser.
    const auto contentsReady = [this] {
        m_contentsTree->expandToDepth(1);
        markInContents(m_browser->source());
    };
    connect(m_engine->contentModel(), &QHelpContentModel::contentsCreated, this, contentsReady);
    // If the rows are there already, the signal may have passed before it was connected.
    if (m_engine->contentModel()->rowCount() > 0)
        contentsReady();

    m_indexList = m_engine->indexWidget();
    m_indexPage->addWidget(m_indexList, 1);
    connect(m_indexList, &QHelpIndexWidget::documentActivated, this,
            [this](const QHelpLink& link) { showUrl(link.url); });
    connect(m_indexList, &QHelpIndexWidget::documentsActivated, this,
            [this](const QList<QHelpLink>& links) { chooseTopic(links); });
    // A word typed before the keywords arrived, or kept from the collection before, is applied to
    // the new list.
    connect(m_engine->indexModel(), &QHelpIndexModel::indexCreated, this,
            [this] { m_indexList->filterIndices(m_indexFilter->text()); });
    return true;
}

// Also runs before the first collection is opened, when the pointers are still null and only the
// empty state is set again.
void HelpWindow::closeCollection() {
    m_browser->setEngine(nullptr);
    // The engine goes first: it reaches into its tree and list while it lives.
    m_engine.reset();
    // Lets go of the lock or the private folder only after the engine has finished with the files
    // in it.
    m_collection.reset();
    for (QWidget* w : {static_cast<QWidget*>(m_contentsTree), static_cast<QWidget*>(m_indexList)}) {
        if (w) {
            // deleteLater() waits for the event loop; until then the old widget would show beside
            // its successor in the same layout.
            w->hide();
            w->deleteLater();
        }
    }
    m_contentsTree = nullptr;
    m_indexList = nullptr;
    m_namespace.clear();
    // Until the next engine reports its index finished, askSearch() only queues. A query still
    // waiting is dropped with the engine it was meant for.
    m_searchIndex = SearchIndex::Waiting;
    m_pendingSearch.clear();
    m_searchResults->clear();
    m_searchNote->clear();
}

void HelpWindow::showUrl(const QUrl& url) {
    if (url.isEmpty())
        return;
    // Choosing the page on view again adds no step to the history and keeps the reading position.
    if (m_browser->source() != url)
        m_browser->setSource(url);
}

void HelpWindow::followLink(const QUrl& url) {
    const QString scheme = url.scheme();
    // A URL without a scheme counts as a help page. Anything else, such as a web or mail address,
    // goes to the program the desktop has set for it.
    if (scheme == QLatin1String("qthelp") || scheme == QLatin1String("file") || scheme.isEmpty())
        showUrl(url);
    else
        QDesktopServices::openUrl(url);
}

// A keyword that leads to several pages offers them at the keyword.
void HelpWindow::chooseTopic(const QList<QHelpLink>& topics) {
    m_chooser->clear();
    for (const QHelpLink& topic : topics) {
        // Copied into the action, because popup() returns at once and the list of links may be
        // gone by the time one is chosen.
        const QUrl url = topic.url;
        m_chooser->addAction(topic.title, this, [this, url] { showUrl(url); });
    }
    // visualRect() is in viewport coordinates, so the viewport does the mapping, not the list.
    const QRect item = m_indexList->visualRect(m_indexList->currentIndex());
    m_chooser->popup(m_indexList->viewport()->mapToGlobal(item.bottomLeft()));
}

void HelpWindow::markInContents(const QUrl& url) {
    if (!m_contentsTree || url.isEmpty())
        return;
    QModelIndex index = m_contentsTree->indexOf(url);
    // The tree may list a page without the place within it: if "marking.html#nearest" has no
    // entry, "marking.html" is tried. With neither found, the mark stays where it was.
    if (!index.isValid())
        index = m_contentsTree->indexOf(url.adjusted(QUrl::RemoveFragment));
    if (index.isValid()) {
        m_contentsTree->setCurrentIndex(index);
        m_contentsTree->scrollTo(index);
    }
}

void HelpWindow::askSearch() {
    // A new query replaces one still waiting, so only the last one runs once the index is ready.
    // Input without a word cancels the waiting one and leaves the listed results alone.
    m_pendingSearch = searchQuery(m_searchEdit->text());
    if (m_pendingSearch.isEmpty() || !m_engine)
        return;
    m_searchResults->clear();
    if (m_searchIndex == SearchIndex::Ready)
        runSearch();
    else
        m_searchNote->setText(QStringLiteral("Preparing the search. The topics follow in a "
                                             "moment."));
}

// Needs an open engine and a query in m_pendingSearch. The query is cleared once handed over, so
// that a later end of indexing does not run it again.
void HelpWindow::runSearch() {
    m_searchNote->setText(QStringLiteral("Searching..."));
    m_engine->searchEngine()->search(m_pendingSearch);
    m_pendingSearch.clear();
}

void HelpWindow::listSearchResults(int count) {
    // Two searches may finish one after the other; clearing here keeps their results from piling
    // up.
    m_searchResults->clear();
    const QList<QHelpSearchResult> results = m_engine->searchEngine()->searchResults(0, count);
    for (const QHelpSearchResult& result : results) {
        // Giving the list as parent appends the item and hands it over to the list.
        auto* item = new QListWidgetItem(result.title(), m_searchResults);
        item->setData(Qt::UserRole, result.url());
        item->setToolTip(plainText(result.snippet()));
    }
    const qsizetype found = results.size();
    m_searchNote->setText(found == 0   ? QStringLiteral("No topic holds these words.")
                          : found == 1 ? QStringLiteral("1 topic found.")
                                       : QString::number(found) + QStringLiteral(" topics found."));
}

} // namespace tbx::desktop
