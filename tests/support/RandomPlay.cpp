/*
 * Drives the main window through a random but repeatable session, the way a user would. start()
 * launches the program and brings the game to the wanted shape, step() runs one weighted random
 * command at a time, and finish() closes the program and returns the log together with the final
 * window, settings, sounds and saved files. Commands and dialogs draw from the same m_choices, so
 * the order and number of draws decide the whole play. The window exists only after launch(),
 * which both start() and a step after the program's end call.
 */
#include "RandomPlay.h"

#include "PlayDigest.h"
#include "app/FrmTombolix.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace tbx::test {

namespace {

// The game files a play saves, in the program folder.
const char* const kGameFiles[] = {"Play.tbx", "Other.tbx"};

} // namespace

// Five columns, highest number 90 and eight lines give N5 H90 L8, the form parseShapeName reads
// back.
QString shapeName(const PlayShape& shape) {
    return QStringLiteral("N%1 H%2 L%3").arg(shape.columns).arg(shape.highest).arg(shape.lines);
}

std::optional<PlayShape> parseShapeName(const QString& text) {
    // Anchored at both ends, so text around the three numbers makes the parse fail and gives no
    // shape.
    static const QRegularExpression re(QStringLiteral("^N(\\d+) H(\\d+) L(\\d+)$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    return PlayShape{m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt()};
}

// The xor gives the program's random numbers a different seed from the choices, yet one still
// fixed by the play's seed. The dialogs keep references to m_choices and m_log, and the lambda
// keeps this, so a play must stay where it was built.
RandomPlay::RandomPlay(std::uint64_t seed, PlayShape shape, bool withFiles)
    : m_shape(shape), m_withFiles(withFiles), m_choices(seed),
      m_programRandom(seed ^ 0x9E3779B97F4A7C15ULL),
      m_dialogs(m_choices, m_log, [this](QString text) { return relative(std::move(text)); }) {}

RandomPlay::~RandomPlay() = default;

// Needs a window: calling it before launch() or after finish() dereferences null.
FrmTombolix& RandomPlay::form() {
    return *m_form;
}

// The test platform with three parts replaced: the dialogs, the random numbers and the command
// line. The values are matched by position, so their order must follow that of Platform.
Platform RandomPlay::platform() {
    const Platform p = m_tp.platform();
    return Platform{m_dialogs,     p.eventLoop,      p.clock,      m_programRandom,
                    p.settings,    p.files,          p.shell,      p.sound,
                    p.screen,      p.help,           p.printer,    p.programFolder,
                    m_commandLine, p.executablePath, p.dataFolder, p.userDataFolder};
}

QString RandomPlay::relative(QString text) const {
    for (const QTemporaryDir* dir : {&m_tp.folder, &m_tp.dataHome}) {
        const QString name =
            dir == &m_tp.folder ? QStringLiteral("<program>") : QStringLiteral("<data>");
        // The resolved path is replaced before the plain one because it can contain it. With
        // /private/tmp/x and /tmp/x, the other order would leave /private<program>.
        const QString canonical = QFileInfo(dir->path()).canonicalFilePath();
        // The canonical path is empty when the folder does not exist, and replacing an empty text
        // would insert the name between the characters.
        if (!canonical.isEmpty())
            text.replace(canonical, name);
        text.replace(dir->path(), name);
    }
    return text;
}

// Load, show, activate and the opening animation: the window as the user first gets it.
void RandomPlay::launch(const QString& commandLine) {
    // Set before the window is built, since platform() hands it over.
    m_commandLine = commandLine;
    note(QStringLiteral("launch '%1'").arg(relative(commandLine)));
    // The old window must be gone first; otherwise the new one would be built while the old one
    // still lives and may hold its game file.
    m_form.reset();
    m_form = std::make_unique<FrmTombolix>(platform());
    FrmTombolix& f = *m_form;
    f.onLoad();
    if (f.ended)
        return;
    f.visible = true;
    f.onActivate();
    // The limit keeps an animation that does not stop its timer from hanging the play.
    for (int ticks = 0; f.Timer2.enabled && ticks < 1000; ++ticks)
        f.onTimer2Tick();
}

QStringList RandomPlay::finish() {
    FrmTombolix& f = form();
    QStringList out = m_log;
    out << QStringLiteral("--- window")
        << observableWindow(f, [this](QString text) { return relative(std::move(text)); });
    out << QStringLiteral("--- preferences");
    for (const auto& [key, value] : m_tp.settings.values)
        out << key + QLatin1Char('=') + relative(value);
    out << QStringLiteral("--- sounds %1 beeps").arg(m_tp.sound.beeps);
    for (const QString& played : m_tp.sound.played)
        out << relative(played);
    out << QStringLiteral("--- help and documents");
    for (const QStringList* list : {&m_tp.help.shown, &m_tp.shell.opened, &m_tp.shell.addresses})
        for (const QString& item : *list)
            out << relative(item);
    // Read while the window still exists; savedTables needs it once the window is gone.
    const QString password = f.gameFile.gamePassword();
    m_form.reset(); // the program ends and lets go of its file
    for (const char* name : kGameFiles) {
        const QString path = m_tp.programFolder() + QLatin1Char('/') + QString::fromUtf8(name);
        if (QFile::exists(path))
            out << QStringLiteral("--- ") + QString::fromUtf8(name) << savedTables(path, password);
    }
    return out;
}

void RandomPlay::start() {
    launch(QString());
    note(QStringLiteral("shape ") + shapeName(m_shape));
    // The position is the menu item and the value its column count: 10 columns choose item 1, 6
    // columns item 5. Item 4 is marked -1 so that no column count selects it, and a count not
    // listed leaves the columns alone.
    const int columnItems[] = {5, 10, 15, 20, -1, 6};
    for (int i = 0; i < 6; ++i) {
        if (columnItems[i] == m_shape.columns)
            toolWithItem(ToolPlayerColumns, "MnuColxPop", i);
    }
    toolWithItem(ToolHighestNumber, "MnuHighTool", highIndex(m_shape.highest));
    regrowLines();
}

// Clicks until the wanted number of lines is reached. MaxRows bounds the clicks, so a button that
// adds nothing cannot loop for ever.
void RandomPlay::regrowLines() {
    for (int i = 0; i < MaxRows && lineCount() < m_shape.lines; ++i)
        form().onCmdToolClick(ToolAddRow);
}

// Closes two ways to a new shape: step() leaves out changeShape, and the dialogs no longer pick
// these menus at random. A wanted item still gets through.
void RandomPlay::keepShape() {
    m_shapeKept = true;
    m_dialogs.avoidedMenus = {QStringLiteral("MnuHigh"), QStringLiteral("MnuHighTool"),
                              QStringLiteral("MnuColx"), QStringLiteral("MnuColxPop")};
}

// Each entry holds the log name, the weight, whether it needs game files, and the method. Weights
// are relative: all entries add up to 110, those without files to 104. Changing the order or a
// weight makes the same seed play differently.
const std::vector<RandomPlay::Command>& RandomPlay::commandTable() {
    static const std::vector<Command> table = {
        {"click cell", 16, false, &RandomPlay::clickPlayerCell},
        {"right-click cell", 2, false, &RandomPlay::rightClickPlayerCell},
        {"type name", 10, false, &RandomPlay::typeName},
        {"type pick", 16, false, &RandomPlay::typePick},
        {"editor key", 6, false, &RandomPlay::editorKey},
        {"click number", 16, false, &RandomPlay::clickNumber},
        {"type number", 3, false, &RandomPlay::typeNumber},
        {"toolbar", 10, false, &RandomPlay::toolbarCommand},
        {"toolbar menu", 6, false, &RandomPlay::toolbarMenu},
        {"sort all", 1, false, &RandomPlay::sortAllPicks},
        {"line menu", 3, false, &RandomPlay::lineMenu},
        {"shape", 1, false, &RandomPlay::changeShape},
        {"scroll", 5, false, &RandomPlay::scroll},
        {"row label", 2, false, &RandomPlay::rowLabel},
        {"calendar", 2, false, &RandomPlay::calendarClick},
        {"function key", 2, false, &RandomPlay::functionKey},
        {"draw", 3, false, &RandomPlay::automaticDraw},
        {"save", 2, true, &RandomPlay::save},
        {"save as", 1, true, &RandomPlay::saveAs},
        {"open", 1, true, &RandomPlay::open},
        {"restart", 1, true, &RandomPlay::restart},
        {"undo changes", 1, true, &RandomPlay::undoChanges},
    };
    return table;
}

void RandomPlay::step() {
    ++m_commands;
    // Starting the program again uses up the whole step, and no command is drawn.
    if (!m_form || form().ended) {
        note(QStringLiteral("#%1 program ended; starting it again").arg(m_commands));
        launch(QString());
        return;
    }
    auto skipped = [this](const Command& c) {
        return (c.files && !m_withFiles) || (m_shapeKept && c.run == &RandomPlay::changeShape);
    };
    // Only commands that may run count towards the total, so the roll below always lands on one of
    // them.
    int total = 0;
    for (const Command& c : commandTable())
        total += skipped(c) ? 0 : c.weight;
    int roll = m_choices.below(total);
    for (const Command& c : commandTable()) {
        if (skipped(c))
            continue;
        // Walks the weights until the roll falls below zero. With 16 and 2 in front, a roll of 17
        // becomes 1 and then -1, which picks the second command; 0 to 15 pick the first.
        roll -= c.weight;
        if (roll < 0) {
            note(QStringLiteral("#%1 %2").arg(m_commands).arg(QString::fromUtf8(c.name)));
            (this->*c.run)();
            return;
        }
    }
}

// --- Input ---------------------------------------------------------------------------

// A key goes to the window first (key preview), then to the control with the focus;
// a character the handlers let through is typed into a text box unless it is locked.
void RandomPlay::key(int code, int ch, int shift) {
    // A code of 0 means a character without a key: the key-down and key-up handlers are passed
    // over. A ch of 0 means a key that types nothing.
    FrmTombolix& f = form();
    const KeyTarget target = keyTarget();
    const bool previewed = code != 0;
    if (!(previewed && f.onFormKeyDown(code, shift))) {
        if (target == KeyTarget::PickEditor || target == KeyTarget::NameEditor) {
            const EditorKind kind =
                target == KeyTarget::PickEditor ? EditorKind::Pick : EditorKind::Name;
            const bool swallowed = code != 0 && f.onEditorKeyDown(kind, code, shift);
            if (!swallowed && ch != 0) {
                // Each handler may change the character or return 0 to swallow it, and the editor
                // sees what the form let through.
                ch = f.onFormKeyPress(ch);
                if (ch != 0)
                    ch = f.onEditorKeyPress(kind, ch);
                TextBox& box = kind == EditorKind::Pick ? f.TxtNumf : f.TxtPlayerf;
                if ((ch >= ' ' || ch == key::Back) && !box.locked) {
                    QString text = box.text;
                    // Caret and selection are kept within the text: with four characters, start 3
                    // and length 5 become 3 and 1.
                    int at = std::clamp(box.selStart, 0, static_cast<int>(text.size()));
                    const int length =
                        std::clamp(box.selLength, 0, static_cast<int>(text.size()) - at);
                    bool changed = true;
                    // Back removes the selection, or else the character before the caret. At the
                    // very start it changes nothing, so no change handler runs.
                    if (ch == key::Back) {
                        if (length > 0)
                            text.remove(at, length);
                        else if (at > 0)
                            text.remove(--at, 1);
                        else
                            changed = false;
                    } else {
                        text.replace(at, length, QChar(ch));
                        ++at;
                        // A text that would grow too long is dropped whole, and 0 means no limit.
                        // With a limit of 2, typing 3 after 12 is refused, but typing it over a
                        // selected 2 gives 13.
                        changed = box.maxLength == 0 || text.size() <= box.maxLength;
                    }
                    if (changed) {
                        // The caret is set before the handler runs, so the handler sees it and can
                        // still move it.
                        box.selStart = at;
                        box.selLength = 0;
                        f.onEditorChange(kind, text);
                    }
                }
            }
        } else if (target == KeyTarget::Numbers) {
            if (!(code != 0 && f.onGridNumKeyDown(code, shift)) && ch != 0) {
                const int passed = f.onFormKeyPress(ch);
                if (passed != 0)
                    f.onGridNumKeyPress(passed);
            }
        }
    }
    // The key comes up where the focus is now.
    if (code != 0 && !f.onFormKeyUp(code, shift)) {
        // Asked again because the key press may have moved the focus, for example from one editor
        // to the other.
        const KeyTarget now = keyTarget();
        if (now == KeyTarget::PickEditor || now == KeyTarget::NameEditor)
            f.onEditorKeyUp(now == KeyTarget::PickEditor ? EditorKind::Pick : EditorKind::Name,
                            code, shift);
    }
}

void RandomPlay::typeText(const QString& text) {
    for (const QChar c : text) {
        const int ch = c.unicode();
        // Letters take the code of their capital: a gives code 65 with character 97. Punctuation
        // gets code 0 and arrives as a character only.
        const int code = c.isLetterOrNumber() ? c.toUpper().unicode() : ch == ' ' ? 32 : 0;
        key(code, ch);
    }
}

// How the user leaves what was typed: mostly Enter, sometimes by moving away or not at all.
void RandomPlay::finishEntry(bool pick) {
    // One roll decides: 60 in 100 Enter, 12 Down, 5 Up, 5 Right or Tab, 5 Escape, 3 Back, and the
    // last 10 leave the entry open.
    const int roll = m_choices.below(100);
    if (roll < 60)
        key(key::Return, key::Return);
    else if (roll < 72)
        key(key::Down, 0);
    else if (roll < 77)
        key(key::Up, 0);
    else if (roll < 82)
        key(pick ? key::Right : key::Tab, pick ? 0 : key::Tab);
    else if (roll < 87)
        key(key::Escape, key::Escape);
    else if (roll < 90)
        key(key::Back, key::Back);
    // else left pending for the next command to commit
}

void RandomPlay::tool(int index) {
    // An unavailable button is logged but not clicked, so the attempt still shows in the play's
    // log.
    if (!toolAvailable(index)) {
        note(QStringLiteral("  tool %1 not available").arg(index));
        return;
    }
    note(QStringLiteral("  tool %1").arg(index));
    form().onCmdToolClick(index);
}

void RandomPlay::toolWithItem(int index, const char* menu, int item) {
    m_dialogs.wanted = PopupChoice{QString::fromUtf8(menu), item};
    tool(index);
    // If the tool was unavailable or opened no menu, the wish would otherwise answer some later,
    // unrelated menu.
    m_dialogs.wanted.reset();
}

} // namespace tbx::test
