#pragma once

#include "app/FrmTombolix.h"

#include <QWidget>
#include <array>
#include <vector>

class QLabel;
class QLineEdit;
class QScrollBar;
class QTimer;
class QToolButton;
class QDialog;
class QFrame;

namespace tbx::desktop {

class AboutDialog;
class PrintDialog;
class AutoButton;
class BlankMenuBar;
class CalendarView;
class ClickFrame;
class ClickLabel;
class GridView;
class EditorFrame;
class ToolButton;

class IdenticalWindow;
class NearestWindow;
class DrawLogWindow;
class NoticeBar;

// The real main window: draws the window's model (its controls, and the grids and
// captions as the board paints them from the game) and hands every user event to
// the model's entry points. It holds no rule of the program and no game value.
class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(FrmTombolix& form);
    ~MainWindow() override;

    // Brings every widget in line with the model.
    void render();

    GridView* gridNumView() const { return m_gridNum; }
    GridView* gridDataView() const { return m_gridData; }
    QToolButton* toolButton(int index) const;
    QLineEdit* pickEdit() const;
    QLineEdit* nameEdit() const;
    QScrollBar* lineScrollBar() const { return m_scrollHgt; }
    // The row-number label beside visible line `index` (0 to 23).
    QLabel* rowLabel(int index) const { return m_rowLabels[static_cast<size_t>(index)]; }
    // Everything below the menu bar: the form's client area.
    QWidget* clientArea() const { return m_client; }
    BlankMenuBar* menuBar() const { return m_menuBar; }
    CalendarView* calendarView() const { return m_calendar; }
    AboutDialog* aboutDialog() const { return m_about; }
    PrintDialog* printDialog() const { return m_print; }
    // The Nearest to Complete window, once opened.
    NearestWindow* nearestWindow() const { return m_nearest; }
    // The Find Identical Picks window, once opened, and the notice that tells of them.
    IdenticalWindow* identicalWindow() const { return m_identical; }
    NoticeBar* identicalNotice() const { return m_identicalNotice; }
    // The Draw Log window, once opened.
    DrawLogWindow* drawLogWindow() const { return m_drawLog; }
    QLabel* playerCountLabel() const;
    QLabel* startDateBox() const;
    QLabel* noticeLabel() const;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void buildWidgets();
    void showNearest();
    void showIdentical();
    void showDrawLog();
    // The import's preview, modal; true when the user chose Import.
    bool confirmImport(const ImportPreview& preview);
    // Keys of the windows beside the main one (the model's keys are previewed instead),
    // and the notice over the player grid.
    void addShortcuts();
    // Ctrl+Shift+N, I and L on `window`: they open the windows beside the main one.
    void addDrawKeys(QWidget* window);
    // A window beside the main one, made: its keys, its help page and its first place.
    void prepareDrawWindow(QDialog* window, const QString& helpTopic);
    // Moves `window` off the line the editor is on.
    void keepEditorClearOf(QWidget* window);
    // The windows beside the main one and the notice follow the game.
    void syncDrawWindows();
    void syncLabel(QLabel* widget, const Label& model, const QString& caption);
    void syncTimers();
    void syncFocus();
    // Keys and mouse on an overlay editor; true when consumed.
    bool editorEvent(EditorKind kind, QEvent* event);
    // The window's key preview, ahead of whichever control has the focus; true when the
    // window swallowed the key.
    bool previewKey(QObject* watched, QEvent* event);
    // A key on the selection grid; true when the model took it.
    bool numberGridKey(QEvent* event);
    // The model's name for a focusable widget; None for any other.
    Focus focusOf(const QObject* widget) const;
    // Runs one forwarded event and renders the result.
    template <typename F> void forward(F&& handler) {
        handler();
        afterEvent();
    }
    // Renders the model after an event, and ends the program when the model has ended.
    void afterEvent();

    FrmTombolix& m_form;
    BlankMenuBar* m_menuBar = nullptr;
    QWidget* m_client = nullptr;
    GridView* m_gridNum = nullptr;
    GridView* m_gridData = nullptr;
    AutoButton* m_auto = nullptr;
    QWidget* m_hideButton = nullptr; // holds the focus where the window parks it, out of sight
    ClickFrame* m_toolFrame = nullptr;
    std::array<ToolButton*, ToolCount> m_tools{};
    std::array<QLabel*, 3> m_players{};
    ClickLabel* m_startDate = nullptr;
    ClickLabel* m_title = nullptr;
    ClickLabel* m_notice = nullptr;
    QLabel* m_rowCount = nullptr;
    std::vector<QLabel*> m_rowLabels;
    std::vector<QFrame*> m_dividers;
    std::array<QFrame*, 4> m_outline{};
    QLabel* m_lineCount = nullptr;
    EditorFrame* m_pickEditor = nullptr;
    EditorFrame* m_nameEditor = nullptr;
    QScrollBar* m_scrollHgt = nullptr;
    QScrollBar* m_scrollPage = nullptr;
    CalendarView* m_calendar = nullptr;
    AboutDialog* m_about = nullptr;
    NearestWindow* m_nearest = nullptr;
    IdenticalWindow* m_identical = nullptr;
    NoticeBar* m_identicalNotice = nullptr;
    DrawLogWindow* m_drawLog = nullptr;
    PrintDialog* m_print = nullptr;
    bool m_printShown = false;
    QTimer* m_timer1 = nullptr;
    QTimer* m_timer2 = nullptr;
    Focus m_shownFocus;
    bool m_activated = false;
    bool m_rendering = false;
    bool m_hourglass = false;
};

} // namespace tbx::desktop
