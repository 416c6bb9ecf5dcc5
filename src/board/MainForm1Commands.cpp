// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
//
// The board window's commands: the actions, the menu bar, the tool bar and
// the status line that shows the long part of every hint, and the handlers
// that belong to no other concern.
#include "board/MainForm1.h"

#include "board/TImage.h"
#include "highscore/FormHighscore.h"
#include "info/Hilfe.h"
#include "platform/MessageService.h"

#include <QAction>
#include <QActionGroup>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

namespace {

// A hint is "short|long": the short part is the tool bar's tool tip, the long
// part goes to the status line. A hint without "|" serves as both.
void setHint(QAction* action, const QString& hint)
{
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    action->setToolTip(bar < 0 ? hint : hint.left(bar));
    action->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

struct Command {
    QAction* TForm1::*member;
    const char* name;
    const char* caption;
    const char* hint;
    const char* icon;
    QKeyCombination key;
    void (TForm1::*handler)(QObject*);
};

constexpr QKeyCombination kNoKey{};

const Command kCommands[] = {
    {&TForm1::ActionNochmal1, "ActionNochmal1", QT_TRANSLATE_NOOP("TForm1", "Noch&mal"),
     QT_TRANSLATE_NOOP("TForm1", "Nochmal|Spiel mit denselben Würfen nochmal von vorne spielen"), "nochmal",
     Qt::CTRL | Qt::Key_M, &TForm1::ActionNochmal1Execute},
    {&TForm1::ActionFileExit1, "ActionFileExit1", QT_TRANSLATE_NOOP("TForm1", "&Beenden"),
     QT_TRANSLATE_NOOP("TForm1", "Beenden|Quintor beenden"), "exit", kNoKey, &TForm1::ActionFileExit1Execute},
    {&TForm1::ActionSpieler1, "ActionSpieler1", QT_TRANSLATE_NOOP("TForm1", "&Ein Spieler"),
     QT_TRANSLATE_NOOP("TForm1", "Ein Spieler|Spiel mit einem Spieler"), "player1", kNoKey,
     &TForm1::ToolButtonSpieler1Click},
    {&TForm1::ActionSpielerComputer1, "ActionSpielerComputer1", QT_TRANSLATE_NOOP("TForm1", "&Spieler gegen Computer"),
     QT_TRANSLATE_NOOP("TForm1", "Spieler - Computer|Spieler gegen Computer"), "player-computer", kNoKey,
     &TForm1::ToolButtonSpielerComputerClick},
    {&TForm1::ActionSpieler2, "ActionSpieler2", QT_TRANSLATE_NOOP("TForm1", "&Zwei Spieler"),
     QT_TRANSLATE_NOOP("TForm1", "Zwei Spieler|Spiel mit zwei Spielern"), "player2", kNoKey,
     &TForm1::ToolButtonSpieler2Click},
    {&TForm1::ActionDemo1, "ActionDemo1", QT_TRANSLATE_NOOP("TForm1", "&Demo"),
     QT_TRANSLATE_NOOP("TForm1", "Demo|Computer spielt alleine"), "demo", kNoKey, &TForm1::ToolButtonDemoClick},
    {&TForm1::ActionOptions1, "ActionOptions1", QT_TRANSLATE_NOOP("TForm1", "&Optionen..."),
     QT_TRANSLATE_NOOP("TForm1", "Optionen|Optionen"), "options", Qt::ALT | Qt::Key_Enter,
     &TForm1::ActionOptions1Execute},
    {&TForm1::ActionHigh1, "ActionHigh1", QT_TRANSLATE_NOOP("TForm1", "Highscore"),
     QT_TRANSLATE_NOOP("TForm1", "Highscore|Bestenliste anzeigen"), "highscore", Qt::Key_F11, &TForm1::Highscore1Click},
    {&TForm1::ActionStatistik1, "ActionStatistik1", QT_TRANSLATE_NOOP("TForm1", "&Statistik..."),
     QT_TRANSLATE_NOOP("TForm1", "Statistik|Zeigt Mittel, Verlauf und Kosten aller gespeicherten Spiele"), "statistics",
     Qt::Key_F12, &TForm1::ActionStatistik1Execute},
    {&TForm1::ActionHilfe1, "ActionHilfe1", QT_TRANSLATE_NOOP("TForm1", "&Hilfe"),
     QT_TRANSLATE_NOOP("TForm1", "Hilfe|Hilfe zu Quintor im Webbrowser anzeigen"), "help", Qt::Key_F1,
     &TForm1::ActionHilfe1Execute},
    {&TForm1::ActionHelpAbout1, "ActionHelpAbout1", QT_TRANSLATE_NOOP("TForm1", "&Info..."),
     QT_TRANSLATE_NOOP("TForm1", "Info|Anzeige von Informationen, Versionsnummer und Copyright-Vermerk zu Quintor"),
     "about", kNoKey, &TForm1::ActionHelpAbout1Execute},
    // Checkable and without a handler: the app layer follows its toggled signal.
    {&TForm1::ActionRatgeber1, "ActionRatgeber1", QT_TRANSLATE_NOOP("TForm1", "&Ratgeber"),
     QT_TRANSLATE_NOOP("TForm1", "Ratgeber|Zeigt nach jedem Wurf die besten Züge mit ihrem erwarteten Endergebnis"),
     "advisor", Qt::CTRL | Qt::Key_R, nullptr},
};

QIcon commandIcon(const char* name)
{
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(QLatin1String(name)));
}

} // namespace

void TForm1::buildCommands()
{
    createActions();
    createModeGroup();
    createMenuItems();
    createMenus();
    createToolBar();

    // A control without a hint of its own empties the status line; no
    // container of the board has a hint to pass on.
    for (QWidget* control : centralWidget()->findChildren<QWidget*>())
        control->installEventFilter(this);
    buildAccessibility();
    createHelpMemo();
}

void TForm1::createActions()
{
    for (const Command& c : kCommands) {
        auto* action = new QAction(commandIcon(c.icon), tr(c.caption), this);
        action->setObjectName(QLatin1String(c.name));
        setHint(action, tr(c.hint));
        if (c.key != kNoKey)
            action->setShortcut(QKeySequence(c.key));
        // Every action belongs to the window itself too: its shortcut works
        // while the window has the focus, also with menu and tool bar hidden.
        addAction(action);
        if (const auto handler = c.handler)
            connect(action, &QAction::triggered, this, [this, handler, action] { (this->*handler)(action); });
        this->*c.member = action;
    }
    // Alt with the main keyboard's Enter as well as the keypad's.
    ActionOptions1->setShortcuts({QKeySequence(Qt::ALT | Qt::Key_Enter), QKeySequence(Qt::ALT | Qt::Key_Return)});
    ActionRatgeber1->setCheckable(true);
}

void TForm1::createModeGroup()
{
    ModeGroup = new QActionGroup(this);
    ModeGroup->setExclusive(true);
    for (QAction* mode : {ActionSpieler1, ActionSpielerComputer1, ActionSpieler2, ActionDemo1}) {
        mode->setCheckable(true);
        ModeGroup->addAction(mode);
    }
    ActionSpieler1->setChecked(true);
    // A click triggers the mode's action; a screen reader's "toggle" of its
    // button only checks it. Run the mode then, once the event is over, when
    // the game is not yet in it.
    const struct {
        QAction* action;
        GameMode mode;
        void (TForm1::*handler)(QObject*);
    } modes[] = {
        {ActionSpieler1, GameMode::OnePlayer, &TForm1::ToolButtonSpieler1Click},
        {ActionSpielerComputer1, GameMode::AgainstComputer, &TForm1::ToolButtonSpielerComputerClick},
        {ActionSpieler2, GameMode::TwoPlayers, &TForm1::ToolButtonSpieler2Click},
        {ActionDemo1, GameMode::Demo, &TForm1::ToolButtonDemoClick},
    };
    for (const auto& mode : modes)
        connect(mode.action, &QAction::toggled, this, [this, mode](bool on) {
            if (!on)
                return;
            QTimer::singleShot(0, this, [this, mode] {
                if (mode.action->isChecked() && m_services.rules.mode() != mode.mode)
                    (this->*mode.handler)(mode.action);
            });
        });
}

void TForm1::createMenuItems()
{
    // Menu items of their own: Form1 answers their keys from either window.
    Neu1 = new QAction(commandIcon("new"), tr("&Neu"), this);
    Neu1->setObjectName(QStringLiteral("Neu1"));
    setHint(Neu1, tr("Neu|Neues Spiel starten"));
    Neu1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    Neu1->setShortcutContext(Qt::ApplicationShortcut);
    connect(Neu1, &QAction::triggered, this, [this] { FileNewAlleExecute(Neu1); });
    HighscoreLoeschen1 = new QAction(commandIcon("clear"), tr("Highscore &löschen..."), this);
    HighscoreLoeschen1->setObjectName(QStringLiteral("HighscoreLoeschen1"));
    setHint(HighscoreLoeschen1, tr("Highscore löschen|Bestenliste löschen"));
    HighscoreLoeschen1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    HighscoreLoeschen1->setShortcutContext(Qt::ApplicationShortcut);
    connect(HighscoreLoeschen1, &QAction::triggered, this, [this] { HighscoreLoeschen1Click(HighscoreLoeschen1); });
    addAction(Neu1);
    addAction(HighscoreLoeschen1);
    // Reading aloud, for a player who cannot see the board.
    ActionWuerfelAnsagen = new QAction(commandIcon("read-dice"), tr("&Würfel ansagen"), this);
    ActionWuerfelAnsagen->setObjectName(QStringLiteral("ActionWuerfelAnsagen"));
    setHint(ActionWuerfelAnsagen, tr("Würfel ansagen|Sagt die Würfel auf dem Tisch und im Becher an"));
    ActionWuerfelAnsagen->setShortcut(QKeySequence(Qt::Key_F5));
    connect(ActionWuerfelAnsagen, &QAction::triggered, this, &TForm1::readDice);
    ActionSpielblattAnsagen = new QAction(commandIcon("read-sheet"), tr("Spielb&latt ansagen"), this);
    ActionSpielblattAnsagen->setObjectName(QStringLiteral("ActionSpielblattAnsagen"));
    setHint(ActionSpielblattAnsagen,
            tr("Spielblatt ansagen|Sagt jede Kategorie, die Summen und den Bonus an"));
    ActionSpielblattAnsagen->setShortcut(QKeySequence(Qt::Key_F6));
    connect(ActionSpielblattAnsagen, &QAction::triggered, this, &TForm1::readSheet);
    ActionStandAnsagen = new QAction(commandIcon("read-sheet"), tr("S&tand ansagen"), this);
    ActionStandAnsagen->setObjectName(QStringLiteral("ActionStandAnsagen"));
    setHint(ActionStandAnsagen, tr("Stand ansagen|Sagt die Gesamtsumme jedes Spielers an"));
    ActionStandAnsagen->setShortcut(QKeySequence(Qt::Key_F4));
    connect(ActionStandAnsagen, &QAction::triggered, this, &TForm1::readStanding);
    addAction(ActionWuerfelAnsagen);
    addAction(ActionSpielblattAnsagen);
    addAction(ActionStandAnsagen);
    // The modes have keys too: their tool buttons take no focus.
    QAction* const modes[] = {ActionSpieler1, ActionSpielerComputer1, ActionSpieler2, ActionDemo1};
    for (int i = 0; i < 4; ++i)
        modes[i]->setShortcut(QKeySequence(Qt::Key(Qt::Key_F7 + i)));
    // The upper categories show a face and no caption with an access key.
    // Ctrl, not Alt: with one or two dice the lower captions take Alt+2 to
    // Alt+5 ("Chance &25").
    for (Category c : kAllCategories)
        if (isUpper(c))
            categoryButton(c)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(Qt::Key_0 + faceOf(c))));
    // The help item is hidden; its action is not, so F1 works.
    Hilfe2 = new QAction(ActionHilfe1->icon(), ActionHilfe1->text(), this);
    Hilfe2->setObjectName(QStringLiteral("Hilfe2"));
    Hilfe2->setVisible(false);
    connect(Hilfe2, &QAction::triggered, ActionHilfe1, &QAction::trigger);
}

void TForm1::createMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    MenuSpiel = bar->addMenu(tr("&Spiel"));
    MenuSpiel->menuAction()->setStatusTip(tr("Dateibefehle"));
    MenuSpiel->addAction(Neu1);
    MenuSpiel->addAction(ActionNochmal1);
    MenuSpiel->addSeparator();
    for (QAction* mode : {ActionSpieler1, ActionSpielerComputer1, ActionSpieler2, ActionDemo1})
        MenuSpiel->addAction(mode);
    MenuSpiel->addSeparator();
    MenuSpiel->addAction(ActionWuerfelAnsagen);
    MenuSpiel->addAction(ActionSpielblattAnsagen);
    MenuSpiel->addAction(ActionStandAnsagen);
    MenuSpiel->addSeparator();
    MenuSpiel->addAction(ActionFileExit1);
    MenuExtras = bar->addMenu(tr("E&xtras"));
    MenuExtras->addAction(ActionOptions1);
    MenuExtras->addSeparator();
    MenuExtras->addAction(ActionHigh1);
    MenuExtras->addAction(HighscoreLoeschen1);
    MenuExtras->addAction(ActionStatistik1);
    MenuExtras->addSeparator();
    MenuExtras->addAction(ActionRatgeber1);
    MenuHilfe = bar->addMenu(tr("&Hilfe"));
    MenuHilfe->menuAction()->setStatusTip(tr("Hilfethemen"));
    MenuHilfe->addAction(Hilfe2);
    MenuHilfe->addAction(ActionHelpAbout1);
}

void TForm1::createToolBar()
{
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);
    ToolBar1->setIconSize(QSize(16, 16));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonIconOnly);
    ToolBar1->setFixedHeight(30);
    ToolBar1->setContextMenuPolicy(Qt::PreventContextMenu);
    // The new-game button is no action: a plain button with its own hint.
    ToolButtonNeu = new QToolButton(ToolBar1);
    ToolButtonNeu->setObjectName(QStringLiteral("ToolButtonNeu"));
    ToolButtonNeu->setIcon(Neu1->icon());
    ToolButtonNeu->setAutoRaise(true);
    ToolButtonNeu->setToolTip(Neu1->toolTip());
    ToolButtonNeu->setStatusTip(Neu1->statusTip());
    ToolButtonNeu->setAccessibleName(tr("Neu"));
    connect(ToolButtonNeu, &QToolButton::clicked, this, [this] { FileNewAlleExecute(ToolButtonNeu); });
    ToolBar1->addWidget(ToolButtonNeu);
    const auto button = [this](QAction* action, const char* name) {
        ToolBar1->addAction(action);
        auto* b = qobject_cast<QToolButton*>(ToolBar1->widgetForAction(action));
        b->setObjectName(QLatin1String(name));
        return b;
    };
    button(ActionNochmal1, "ToolButtonNochmal");
    button(ActionFileExit1, "ToolButton5");
    ToolBar1->addSeparator();
    ToolButtonSpieler1 = button(ActionSpieler1, "ToolButtonSpieler1");
    ToolButtonSpielerComputer = button(ActionSpielerComputer1, "ToolButtonSpielerComputer");
    ToolButtonSpieler2 = button(ActionSpieler2, "ToolButtonSpieler2");
    ToolButtonDemo = button(ActionDemo1, "ToolButtonDemo");
    ToolBar1->addSeparator();
    button(ActionOptions1, "ToolButton4");
    button(ActionHigh1, "ToolButton10");
    button(ActionStatistik1, "ToolButtonStatistik");
    ToolBar1->addSeparator();
    ToolButton8 = new QToolButton(ToolBar1);
    ToolButton8->setObjectName(QStringLiteral("ToolButton8"));
    ToolButton8->setDefaultAction(ActionHilfe1);
    ToolButton8->setAutoRaise(true);
    ToolBar1->addWidget(ToolButton8)->setVisible(false);
    button(ActionHelpAbout1, "ToolButton7");
    addToolBar(Qt::TopToolBarArea, ToolBar1);
}

void TForm1::createHelpMemo()
{
    HlpMemo = new QPlainTextEdit(centralWidget());
    HlpMemo->setObjectName(QStringLiteral("HlpMemo"));
    HlpMemo->setGeometry(322, 375 - 30, 185, 61);
    HlpMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    HlpMemo->hide();
    QFile page(helpResourceFolder() + QStringLiteral("quintor.htm"));
    if (page.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QString text = QString::fromLatin1(page.readAll());
        if (text.endsWith(QLatin1Char('\n')))
            text.chop(1);  // the last line ends the page: no empty line after it
        HlpMemo->setPlainText(text);
    }
}

bool TForm1::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip) {
        ApplicationEvents1Hint(this, static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QMainWindow::event(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Enter && static_cast<QWidget*>(watched)->statusTip().isEmpty())
        ApplicationEvents1Hint(watched, QString());
    // A die moved between cup and table, or left or entered play: once per
    // move, when it lies in one place (a move shows one picture before it
    // hides the other).
    if (event->type() == QEvent::ShowToParent)
        if (auto* image = qobject_cast<TImage*>(watched))
            nameDieImage(image);
    if ((event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        && qobject_cast<TImage*>(watched) && !dieInTwoPlaces()) {
        describeDice();
        emit diceMoved();
    }
    if (event->type() == QEvent::FocusIn && watched == static_cast<QObject*>(ButtonWuerfeln))
        describeRollButton();
    // What a category gives now is told when its button gets the focus, not
    // at every roll: thirteen changes a roll would drown the roll's own news.
    if (event->type() == QEvent::FocusIn) {
        const auto button = std::find(m_categoryButtons.begin(), m_categoryButtons.end(), qobject_cast<QPushButton*>(watched));
        if (button != m_categoryButtons.end())
            describeCategoryButton(kAllCategories[std::size_t(button - m_categoryButtons.begin())]);
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::ApplicationEvents1Hint(QObject*, const QString& hint)
{
    const qsizetype bar = hint.indexOf(QLatin1Char('|'));
    StatusBar->showMessage(bar < 0 ? hint : hint.mid(bar + 1));
}

void TForm1::ActionFileExit1Execute(QObject*)
{
    close();
}

void TForm1::ActionOptions1Execute(QObject*)
{
    emit optionsRequested(this);
}

void TForm1::Highscore1Click(QObject*)
{
    m_services.messages.showModal(&m_services.highscores);
}

void TForm1::ActionStatistik1Execute(QObject*)
{
    emit statisticsRequested(this);
}

void TForm1::HighscoreLoeschen1Click(QObject*)
{
    const auto answer = m_services.messages.confirm(
        this, tr("Sollen alle Einträge aus dem Highscore unwiederbringlich gelöscht werden?"));
    if (answer == MessageService::Answer::Yes)
        m_services.highscores.LoeschenClick(this);
}
