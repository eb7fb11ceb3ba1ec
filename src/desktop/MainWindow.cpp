/*
 * Puts the form model on screen as Qt widgets and passes the user's input back to it.
 * buildWidgets() creates the widgets once and wires their signals, through forward(), to the
 * model's handlers. render() goes the other way and copies positions, captions, colours and
 * visibility from the model to the widgets, so a lasting change of these belongs in the model. The
 * flag m_rendering keeps the two directions apart: while it is set, scroll bar changes are not
 * sent back and a nested render() returns at once.
 */
#include "MainWindow.h"

#include "AboutDialog.h"
#include "AutoButton.h"
#include "BlankMenuBar.h"
#include "CalendarView.h"
#include "ClickFrame.h"
#include "ClickLabel.h"
#include "EditorFrame.h"
#include "GridView.h"
#include "KeyMapping.h"
#include "NearestWindow.h"
#include "PrintDialog.h"
#include "ToolButton.h"
#include "Twips.h"
#include "WidgetStyle.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

namespace tbx::desktop {

namespace {

// Artwork of the toolbar buttons; captions stand in where there is none.
constexpr const char* kToolIcons[ToolCount] = {
    "menu-arrow", "new",        "open",      "save",       "print",    "spreadsheet", "menu-arrow",
    "position",   "addrow",     "deleterow", "menu-arrow", "",         "highest",     "columns",
    "grid",       "menu-arrow", "undo",      "clear",      "moveleft", "moveright",   "",
    "",           "help",       "about",     "menu-arrow", "calendar",
};

// The size is in pixels, not points, so the captions keep their size on the pixel-placed buttons
// whatever the screen's resolution setting.
QFont captionFont() {
    QFont f(QStringLiteral("Liberation Serif"));
    f.setPixelSize(11);
    f.setBold(true);
    return f;
}

} // namespace

// Keeps a reference to the form, which therefore has to outlive the window.
MainWindow::MainWindow(FrmTombolix& form) : QWidget(nullptr), m_form(form) {
    // CustomizeWindowHint drops the default title bar buttons, so just the ones named here appear.
    // There is no maximise button, which fits the fixed size that render() sets.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setWindowIcon(QIcon(QStringLiteral(":/emblem.svg")));
    setBackground(this, toQColor(form.board.colours.window));
    buildWidgets();
    // These callbacks capture the window, so the form must not call them once the window is gone.
    form.showNearest = [this] { showNearest(); };
    form.showIdentical = [this] { showIdentical(); };
    form.showDrawLog = [this] { showDrawLog(); };
    form.confirmImport = [this](const ImportPreview& p) { return confirmImport(p); };
    addShortcuts();
    // The filter sees events for the whole application, not just this window. It goes in last,
    // when the widgets already exist.
    qApp->installEventFilter(this);
}

MainWindow::~MainWindow() {
    // Taken off before the members and child widgets are destroyed, so that their last events do
    // not reach a half-destroyed window.
    qApp->removeEventFilter(this);
}

QToolButton* MainWindow::toolButton(int index) const {
    // The index is not checked: it must lie between 0 and ToolCount - 1.
    return m_tools[static_cast<size_t>(index)];
}

QLabel* MainWindow::playerCountLabel() const {
    return m_players[InfoPlayers];
}

QLabel* MainWindow::startDateBox() const {
    return m_startDate;
}

QLabel* MainWindow::noticeLabel() const {
    return m_notice;
}

QLineEdit* MainWindow::pickEdit() const {
    return m_pickEditor->edit;
}

QLineEdit* MainWindow::nameEdit() const {
    return m_nameEditor->edit;
}

// Sets what stays the same for the window's life: parents, fonts, focus rules and connections.
// Most positions, texts and visibility are left to render(). The parent given to each widget owns
// and deletes it.
void MainWindow::buildWidgets() {
    FrmTombolix& f = m_form;

    m_menuBar = new BlankMenuBar(this);
    connect(m_menuBar, &BlankMenuBar::blankClicked, this,
            [this] { forward([&] { m_form.onMnuBlankClick(); }); });
    // Everything below the menu bar sits in this widget, so the model's coordinates start under
    // the menu and need no offset for its height.
    m_client = new QWidget(this);
    QWidget* const client = m_client;

    m_title = new ClickLabel(client);
    connect(m_title, &ClickLabel::clicked, this,
            [this] { forward([&] { m_form.onLblGameClick(); }); });
    m_title->setFont(uiFont(12, true));
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignBottom);

    m_gridNum = new GridView(f.board.GridNum, client);
    m_gridData = new GridView(f.board.GridData, client, VisibleLines);
    connect(
        m_gridNum, &GridView::cellPressed, this,
        [this](int row, int col, Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint pos) {
            // The position arrives relative to the grid. It is moved to the client area first and
            // then turned into twips, the unit of the model's coordinates.
            const QPoint inWindow = m_gridNum->mapTo(m_client, pos);
            const QPoint twips(qRound(inWindow.x() * kTwipsPerPixel),
                               qRound(inWindow.y() * kTwipsPerPixel));
            forward([&] {
                m_form.onGridNumMouseDown(modelButton(button), modelShift(mods), row, col, twips);
            });
        });
    connect(m_gridData, &GridView::cellPressed, this,
            [this](int row, int col, Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint) {
                forward([&] {
                    m_form.onGridDataMouseDown(modelButton(button), modelShift(mods), row, col);
                });
            });
    // A callback instead of a signal, because the result of numberGridKey() has to go back to the
    // grid.
    m_gridNum->keyInput = [this](QKeyEvent* event) { return numberGridKey(event); };
    m_gridData->cellTip = [this](int row, int col) { return m_form.board.cellTip(row, col); };
    connect(m_gridData, &GridView::wheelLines, this,
            [this](int lines) { forward([&] { m_form.onGridDataWheel(lines); }); });
    m_gridData->setAcceptDrops(true);
    connect(m_gridData, &GridView::filesDropped, this,
            [this](const QStringList& paths) { forward([&] { m_form.onGridDataDrop(paths); }); });

    m_auto = new AutoButton(client);
    // A one-pixel widget placed outside the client area: it can take the keyboard focus without
    // being seen.
    m_hideButton = new QWidget(client);
    m_hideButton->setFocusPolicy(Qt::StrongFocus);
    m_hideButton->setGeometry(-4, -4, 1, 1);
    connect(m_auto, &AutoButton::clicked, this,
            [this] { forward([&] { m_form.onCmdAutoClick(); }); });
    connect(m_auto, &AutoButton::hovered, this,
            [this] { forward([&] { m_form.onCmdAutoMouseMove(); }); });

    m_toolFrame = new ClickFrame(client);
    connect(m_toolFrame, &ClickFrame::pressed, this,
            [this] { forward([&] { m_form.onFrmToolClick(); }); });
    for (int i = 0; i < ToolCount; ++i) {
        auto* b = new ToolButton(m_toolFrame);
        // An empty entry in the table leaves the button without an icon, so it relies on its
        // caption.
        const QString icon = QString::fromUtf8(kToolIcons[i]);
        if (!icon.isEmpty()) {
            b->setIcon(QIcon(QStringLiteral(":/icons/%1.svg").arg(icon)));
            // The arrow artwork is narrow and gets its own size; the other icons are square.
            b->setIconSize(icon == QLatin1String("menu-arrow") ? QSize(6, 14) : QSize(17, 17));
        }
        // The index is captured by value, since the lambda runs long after the loop has ended.
        connect(b, &QToolButton::clicked, this,
                [this, i] { forward([&] { m_form.onCmdToolClick(i); }); });
        connect(b, &ToolButton::mousePressed, this,
                [this, i](Qt::MouseButton button, Qt::KeyboardModifiers mods) {
                    forward([&] {
                        m_form.onCmdToolMouseDown(i, modelButton(button), modelShift(mods));
                    });
                });
        connect(b, &ToolButton::hovered, this,
                [this, i] { forward([&] { m_form.onCmdToolMouseMove(i); }); });
        m_tools[static_cast<size_t>(i)] = b;
    }
    m_tools[ToolHighlight]->setFont(captionFont());
    QFont struck = captionFont();
    struck.setStrikeOut(true);
    m_tools[ToolRemovePicks]->setFont(struck);
    m_tools[ToolQuickPicks]->setFont(captionFont());

    m_players[1] = new QLabel(m_toolFrame);
    m_players[1]->setFrameShape(QFrame::Panel);
    m_players[1]->setFrameShadow(QFrame::Sunken);
    m_players[2] = new QLabel(m_toolFrame);
    auto* playerCount = new ClickLabel(m_toolFrame);
    connect(playerCount, &ClickLabel::clicked, this,
            [this] { forward([&] { m_form.onLblPlayersClick(InfoPlayers); }); });
    m_players[0] = playerCount;
    for (QLabel* l : m_players) {
        l->setFont(uiFont(11));
        l->setAlignment(Qt::AlignCenter);
    }
    // Read-only: a click only takes the focus, which opens the calendar.
    m_startDate = new ClickLabel(m_toolFrame);
    m_startDate->setFocusPolicy(Qt::StrongFocus);
    m_startDate->setCursor(Qt::ArrowCursor);
    m_startDate->setFont(uiFont(11));
    m_startDate->setAlignment(Qt::AlignCenter);
    m_startDate->setFrameShape(QFrame::Panel);
    m_startDate->setFrameShadow(QFrame::Sunken);
    // The start date box was created later than the buttons and would cover the calendar button
    // where they overlap.
    m_tools[ToolCalendar]->raise();

    m_notice = new ClickLabel(client);
    connect(m_notice, &ClickLabel::clicked, this,
            [this] { forward([&] { m_form.onLblCrClick(); }); });
    m_notice->setFont(uiFont(10));
    m_notice->setAlignment(Qt::AlignCenter);
    auto* rowCount = new ClickLabel(client);
    connect(rowCount, &ClickLabel::pressed, this,
            [this] { forward([&] { m_form.onLblRowMouseDown(); }); });
    connect(rowCount, &ClickLabel::hovered, this,
            [this] { forward([&] { m_form.onLblRowMouseMove(); }); });
    m_rowCount = rowCount;
    m_rowCount->setFont(uiFont(10));
    m_rowCount->setAlignment(Qt::AlignCenter);

    m_scrollPage = new QScrollBar(Qt::Vertical, client);
    m_scrollHgt = new QScrollBar(Qt::Vertical, client);
    for (QScrollBar* bar : {m_scrollPage, m_scrollHgt}) {
        // A click gives a scroll bar the focus, but the Tab key passes it by.
        bar->setFocusPolicy(Qt::ClickFocus);
        // With tracking on, the value changes while the slider is dragged and not just on release,
        // so the model follows the drag.
        bar->setTracking(true);
    }
    connect(m_scrollHgt, &QScrollBar::valueChanged, this, [this](int v) {
        // A change made while render() runs comes from the model, so it is not reported back as if
        // the user had scrolled.
        if (!m_rendering)
            forward([&] { m_form.onScrollHgtChange(v); });
    });
    connect(m_scrollPage, &QScrollBar::valueChanged, this, [this](int v) {
        if (!m_rendering)
            forward([&] { m_form.onScrollPageChange(v); });
    });

    for (int i = 0; i < VisibleLines; ++i) {
        auto* l = new ClickLabel(client);
        connect(l, &ClickLabel::clicked, this,
                [this, i] { forward([&] { m_form.onLblPcClick(i); }); });
        l->setFont(uiFont(10));
        l->setAlignment(Qt::AlignCenter);
        // The labels are stored in the order of the index their click reports, and render() pairs
        // them with the model's labels by that same index.
        m_rowLabels.push_back(l);
    }
    for (int i = 0; i < 11; ++i) {
        auto* d = new QFrame(client);
        // The dividers lie over other widgets; letting the mouse through keeps the cells beneath
        // them clickable.
        d->setAttribute(Qt::WA_TransparentForMouseEvents);
        d->hide();
        m_dividers.push_back(d);
    }
    for (int i = 0; i < 4; ++i) {
        auto* line = new ClickFrame(client);
        connect(line, &ClickFrame::released, this,
                [this, i] { forward([&] { m_form.onFrmLineClick(i); }); });
        line->hide();
        m_outline[static_cast<size_t>(i)] = line;
    }
    // A child of the third outline frame, so it moves, shows and hides with that frame.
    auto* lineCount = new ClickLabel(m_outline[2]);
    connect(lineCount, &ClickLabel::pressed, this,
            [this] { forward([&] { m_form.onLblLineMouseDown(); }); });
    m_lineCount = lineCount;
    m_lineCount->setFont(uiFont(10, true));
    m_lineCount->setAlignment(Qt::AlignCenter);

    m_pickEditor = new EditorFrame(client, Qt::AlignHCenter);
    m_nameEditor = new EditorFrame(client, Qt::AlignLeft);
    for (EditorKind kind : {EditorKind::Pick, EditorKind::Name}) {
        EditorLine* edit = (kind == EditorKind::Pick ? m_pickEditor : m_nameEditor)->edit;
        // Keeps the line edit's own cut and paste menu from opening; the request goes on to the
        // parent instead.
        edit->setContextMenuPolicy(Qt::NoContextMenu);
        edit->input = [this, kind](QEvent* event) { return editorEvent(kind, event); };
        // The row and column are read from the board each time a tip is asked for, so the tip
        // follows the editor as it moves. The name editor uses column 1 whatever the edited column
        // is.
        edit->cellTip = [this, kind] {
            const Board& b = m_form.board;
            return b.cellTip(b.editRow, kind == EditorKind::Name ? 1 : b.editCol);
        };
        // textEdited comes from the user's typing and not from setText(), so text set by the
        // program does not return to the model as input.
        connect(edit, &QLineEdit::textEdited, this, [this, kind](const QString& t) {
            forward([&] { m_form.onEditorChange(kind, t); });
        });
    }

    m_calendar = new CalendarView(client);
    connect(m_calendar, &CalendarView::buttonClicked, this,
            [this](int i) { forward([&] { m_form.onCmdDateClick(i); }); });
    connect(m_calendar, &CalendarView::dayClicked, this,
            [this](int i) { forward([&] { m_form.onLblDayClick(i); }); });
    connect(m_calendar, &CalendarView::hovered, this, [this](CalendarPart part, int i) {
        forward([&] { m_form.onCalendarMouseMove(part, i); });
    });

    m_about = new AboutDialog(this);
    connect(m_about, &AboutDialog::closed, this, [this] {
        // Back from another window: the window is active again and shows the model's focus.
        activateWindow();
        m_shownFocus = {};
        forward([&] { m_form.onFrmAboutUnload(); });
    });
    connect(m_about, &AboutDialog::webClicked, this,
            [this] { forward([&] { m_form.onLblWebClick(); }); });

    m_print = new PrintDialog(m_form, this);
    // The print dialog borrows this window's forward(), so its handlers take the same route as
    // those of the window.
    m_print->forward = [this](const std::function<void()>& handler) { forward(handler); };

    // Neither timer is started here; syncTimers() starts and stops them as the model asks.
    m_timer1 = new QTimer(this);
    connect(m_timer1, &QTimer::timeout, this, [this] { forward([&] { m_form.onTimer1Tick(); }); });
    m_timer2 = new QTimer(this);
    // Qt's default timers may be off by some five per cent; the precise type aims to keep to the
    // millisecond.
    m_timer2->setTimerType(Qt::PreciseTimer);
    connect(m_timer2, &QTimer::timeout, this, [this] { forward([&] { m_form.onTimer2Tick(); }); });
}

// Renders first, so the final state is still shown when the model has ended. exit() just asks the
// event loop to return; it does not stop the program on the spot.
void MainWindow::afterEvent() {
    render();
    if (m_form.ended)
        QCoreApplication::exit(0);
}

// The caption is a separate argument because some callers work it out from the board instead of
// taking the one in the model.
void MainWindow::syncLabel(QLabel* widget, const Label& model, const QString& caption) {
    place(widget, model.rect);
    // Text and tool tip are set just when they differ, which spares needless updates on each
    // render.
    if (widget->text() != caption)
        widget->setText(caption);
    if (widget->toolTip() != model.toolTip)
        widget->setToolTip(model.toolTip);
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, toQColor(model.foreColor));
    pal.setColor(QPalette::Window, toQColor(model.backColor));
    widget->setPalette(pal);
    // Without the fill the background colour is not painted, and what lies beneath the label shows
    // through.
    widget->setAutoFillBackground(!model.transparent);
    widget->setVisible(model.visible);
}

void MainWindow::render() {
    // Changing a widget can set off signals that lead back here, so a nested call ends at once.
    // The flag is cleared in the last line: a return added in between would block every later
    // render.
    if (m_rendering)
        return;
    m_rendering = true;
    FrmTombolix& f = m_form;
    const Board& b = f.board;

    const QSize client(px(f.window.width), px(f.window.height));
    // The model's height covers the client area alone, so the menu bar's is added: 400 for the
    // client and 22 for the menu make a window 422 high.
    const int menuHeight = m_menuBar->sizeHint().height();
    if (size() != QSize(client.width(), client.height() + menuHeight))
        setFixedSize(client.width(), client.height() + menuHeight);
    m_menuBar->setGeometry(0, 0, client.width(), menuHeight);
    m_client->setGeometry(0, menuHeight, client.width(), client.height());
    if (windowTitle() != f.caption)
        setWindowTitle(f.caption);

    m_gridNum->sync();
    m_gridData->sync();
    m_auto->sync(f);

    place(m_toolFrame, f.FrmTool.rect);
    setBackground(m_toolFrame, toQColor(f.FrmTool.backColor));
    for (int i = 0; i < ToolCount; ++i) {
        QToolButton* w = m_tools[static_cast<size_t>(i)];
        const Button& m = f.CmdTool[static_cast<size_t>(i)];
        place(w, m.rect);
        // The highlight button shows text from the board in place of its own caption.
        const QString caption = i == ToolHighlight ? b.lastSelectedText() : m.caption;
        if (w->text() != caption)
            w->setText(caption);
        // A button shows either its caption or its icon, never both: as soon as there is a
        // caption, the icon gives way.
        w->setToolButtonStyle(caption.isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextOnly);
        w->setToolTip(m.toolTip);
        w->setEnabled(m.enabled);
        w->setVisible(m.visible);
        if (i == ToolHighlight) {
            QPalette pal = w->palette();
            pal.setColor(QPalette::Button, toQColor(m.backColor));
            pal.setColor(QPalette::ButtonText, toQColor(b.colours.text));
            w->setPalette(pal);
            w->setAutoFillBackground(true);
        }
    }
    syncLabel(m_players[InfoPlayers], f.LblPlayers[InfoPlayers], b.playerCountText());
    syncLabel(m_players[InfoFrame], f.LblPlayers[InfoFrame], QString());
    syncLabel(m_players[InfoWeeks], f.LblPlayers[InfoWeeks], f.infoBar.weeksCaption());
    // The label lowered last ends up at the very bottom, so the framed panel lies under the weeks
    // text, and both lie under the rest of the toolbar.
    m_players[2]->lower();
    m_players[1]->lower();
    syncLabel(m_startDate, f.CmbStart, b.startDateText());

    syncLabel(m_title, f.LblGame, b.game().title);
    syncLabel(m_notice, f.LblCr, f.LblCr.caption);
    Label rowLabel = f.LblRow;
    syncLabel(m_rowCount, rowLabel, QString::number(b.GridData.rows()));
    // A row-number label's text lines up with the text of the row beside it: the label is
    // centred on that row, a little above the place the model keeps for it.
    const Grid& lines = b.GridData;
    // Running top edge of the current row, in the model's units; it grows by each row's height, so
    // rows may differ in height.
    int rowTop = lines.rect.top;
    for (size_t i = 0; i < m_rowLabels.size() && i < f.LblPc.size(); ++i) {
        // A copy, so that moving the label on screen leaves the model's own position as it was.
        Label shown = f.LblPc[i];
        const int row = static_cast<int>(i);
        const int rowHeight = row < lines.rows() ? lines.rowHeight(row) : 0;
        // With a row top of 300, a row height of 240 and a label height of 200, the label goes to
        // 300 + 40 / 2 = 320 and the next row starts at 540. Labels past the grid's last row, or
        // beside a row of no height, stay where the model puts them.
        if (rowHeight > 0)
            shown.rect.top = rowTop + (rowHeight - shown.rect.height) / 2;
        rowTop += rowHeight;
        syncLabel(m_rowLabels[i], shown, shown.caption);
    }

    for (size_t i = 0; i < m_dividers.size() && i < f.FrmDivide.size(); ++i) {
        place(m_dividers[i], f.FrmDivide[i].rect);
        setBackground(m_dividers[i], toQColor(f.FrmDivide[i].backColor));
        m_dividers[i]->setVisible(f.FrmDivide[i].visible);
    }
    for (size_t i = 0; i < 4; ++i) {
        place(m_outline[i], f.FrmLine[i].rect);
        setBackground(m_outline[i], toQColor(f.FrmLine[i].backColor));
        m_outline[i]->setVisible(f.FrmLine[i].visible);
    }
    // The label's position is relative to its parent frame, so the frame's own rectangle makes it
    // fill the frame.
    m_lineCount->setGeometry(m_outline[2]->rect());
    m_lineCount->setText(f.LblLine.caption);

    for (QScrollBar* bar : {m_scrollHgt, m_scrollPage}) {
        const ScrollBar& m = bar == m_scrollHgt ? b.ScrollHgt : b.ScrollPage;
        place(bar, m.rect);
        // Setting the range can clamp the old value and signal a change nobody asked for. The
        // blocker keeps the bar quiet until the end of this pass of the loop.
        const QSignalBlocker quiet(bar);
        // The range goes in before the value, because setValue() clamps to the range in force:
        // with an old maximum of 10, a new value of 25 would end up as 10.
        bar->setRange(m.min, m.max);
        bar->setSingleStep(m.smallChange);
        bar->setPageStep(m.largeChange);
        bar->setValue(m.value);
        bar->setVisible(m.visible);
    }

    m_pickEditor->sync(f.FrmTxtNum, f.ShpNum, f.TxtNumx, f.TxtNumf, b.colours.text);
    m_nameEditor->sync(f.FrmPlayer, f.ShpPlayer, f.TxtPlayerx, f.TxtPlayerf, b.colours.text);
    // Outline and editors lie above the divider lines.
    for (QFrame* line : m_outline)
        line->raise();
    m_pickEditor->raise();
    m_nameEditor->raise();

    m_calendar->sync(f);
    m_about->sync(f.about);
    m_print->sync();
    // m_printShown still holds the state of the previous render, so this runs once, when the
    // dialog goes from shown to hidden.
    if (m_printShown && !f.printDialog.visible) {
        // Back from the print dialog: the window is active again and shows the model's focus.
        activateWindow();
        m_shownFocus = {};
    }
    m_printShown = f.printDialog.visible;

    // Qt stacks override cursors, so each one set needs exactly one restore. Acting just on a
    // change keeps them paired; setting one on every render would leave the wait cursor behind.
    if (f.hourglass != m_hourglass) {
        m_hourglass = f.hourglass;
        if (m_hourglass)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    }
    syncTimers();
    // Comes after the widgets have been shown, hidden and enabled, since a hidden or disabled
    // widget cannot hold the focus.
    syncFocus();
    syncDrawWindows();
    m_rendering = false;
}

void MainWindow::syncTimers() {
    auto follow = [](QTimer* t, const Timer& m) {
        // Window timers of this kind tick no faster than every 10 ms.
        const int interval = std::max(10, m.interval);
        // start() begins the wait anew, so a timer already running at the right interval is left
        // alone. Otherwise a render every 50 ms would keep a 100 ms timer from ever ticking. The
        // comparison uses the raised interval: a model value of 1 runs as 10 and is not restarted
        // each time.
        if (m.enabled && (!t->isActive() || t->interval() != interval))
            t->start(interval);
        else if (!m.enabled && t->isActive())
            t->stop();
    };
    follow(m_timer1, m_form.Timer1);
    follow(m_timer2, m_form.Timer2);
}

} // namespace tbx::desktop
