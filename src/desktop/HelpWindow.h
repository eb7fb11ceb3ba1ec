#pragma once

#include <QList>
#include <QUrl>
#include <QWidget>
#include <memory>

class QHelpContentWidget;
class QHelpEngine;
class QHelpIndexWidget;
struct QHelpLink;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTextBrowser;
class QToolButton;
class QVBoxLayout;

namespace tbx::desktop {

class HelpBrowser;
class HelpCollection;

// The help window: the program's help pages with contents, back and forward and the
// links between the pages, and beside them a panel to find a topic: the contents, an
// index of keywords and a full-text search. Pages, contents and index come from the
// help collection the build makes; without one the pages are read from the folder
// and the panel stays hidden.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    ~HelpWindow() override;

    // Shows page `topic` of the help in `folder`; a page that is missing is said to be so.
    void showTopic(const QString& folder, const QString& topic);

    QTextBrowser* browser() const;
    QToolButton* backButton() const { return m_back; }
    QToolButton* forwardButton() const { return m_forward; }
    QToolButton* contentsButton() const { return m_contents; }

    // The panel with its Contents, Index and Search tabs.
    QTabWidget* finder() const { return m_finder; }
    // The tree and the keyword list, while a collection is open.
    QHelpContentWidget* contentsTree() const { return m_contentsTree; }
    QHelpIndexWidget* indexList() const { return m_indexList; }
    QLineEdit* indexFilter() const { return m_indexFilter; }
    QLineEdit* searchEdit() const { return m_searchEdit; }
    QPushButton* searchButton() const { return m_searchButton; }
    QListWidget* searchResults() const { return m_searchResults; }
    QLabel* searchNote() const { return m_searchNote; }
    // The pages of a keyword that leads to more than one, while they are offered.
    QMenu* topicChooser() const { return m_chooser; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class SearchIndex { Waiting, Building, Ready };

    QWidget* buildContentsTab();
    QWidget* buildIndexTab();
    QWidget* buildSearchTab();
    bool openCollection(const QString& folder);
    void closeCollection();
    void showUrl(const QUrl& url);
    void followLink(const QUrl& url);
    void showMissing(const QString& folder, const QString& topic);
    void chooseTopic(const QList<QHelpLink>& topics);
    void markInContents(const QUrl& url);
    void askSearch();
    void runSearch();
    void listSearchResults(int count);

    HelpBrowser* m_browser = nullptr;
    QToolButton* m_contents = nullptr;
    QToolButton* m_back = nullptr;
    QToolButton* m_forward = nullptr;
    QSplitter* m_splitter = nullptr;
    QTabWidget* m_finder = nullptr;
    QVBoxLayout* m_contentsPage = nullptr;
    QVBoxLayout* m_indexPage = nullptr;
    QHelpContentWidget* m_contentsTree = nullptr;
    QHelpIndexWidget* m_indexList = nullptr;
    QLineEdit* m_indexFilter = nullptr;
    QLineEdit* m_searchEdit = nullptr;
    QPushButton* m_searchButton = nullptr;
    QLabel* m_searchNote = nullptr;
    QListWidget* m_searchResults = nullptr;
    QMenu* m_chooser = nullptr;

    QString m_folder;
    // Set when m_folder was looked at, whether or not it holds a collection.
    bool m_opened = false;
    QString m_namespace;
    SearchIndex m_searchIndex = SearchIndex::Waiting;
    QString m_pendingSearch;
    // Destroyed before the widgets above: the engine reaches into its tree and list as
    // long as it lives, while they outlive their models safely.
    std::unique_ptr<HelpCollection> m_collection;
    std::unique_ptr<QHelpEngine> m_engine;
};

} // namespace tbx::desktop
