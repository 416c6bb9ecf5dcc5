// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "board/BoardServices.h"
#include "board/TDie.h"
#include "core/Categories.h"
#include "core/GameRules.h"
#include "core/RollTable.h"
#include "game/SeatGame.h"

#include <QMainWindow>

#include <array>
#include <memory>

class Announcer;
struct SavedBoard;
class DiceCounts;
class QAbstractButton;
class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QToolBar;
class QToolButton;
class TImage;
class TShape;
class PerfectStrategy;
class Strategy;
class Table;
struct Move;

// Makes the button bold only while it is enabled, so a filled category never
// shows bold.
void SetBoldIfEnabled(QPushButton* button, bool bold);
// A score field's number; empty or malformed text counts 0.
int TextToInt(const QString& text);

// A board: the view of one seat of the table, its score sheet, its dice in
// the cup and on the table. Form1 is the main window and seat 0; Form2 is the
// second board and seat 1, played by a second person or by the computer.
//
// The board holds no game fact of its own: it renders its seat's game from
// the table's signals and turns a person's clicks and keys into the table's
// decisions. A computer's moves come from the table, never through the
// handlers here.
//
// Handlers take the sender of the event; a null sender means that the game,
// not a person's click, asked (a proposal's entry asks before it is made).
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(const BoardServices& services, QWidget* parent = nullptr);
    ~TForm1() override;

    // Start and end
    void MainFormCreate(QObject* Sender);
    virtual void FormCreate(QObject* Sender);
    void FormActivate(QObject* Sender);
    virtual void FormClose(QObject* Sender);
    void EditNameChange(QObject* Sender);
    [[nodiscard]] QString PlayerName() const;
    // The main board's first activation, which chooses the mode, is to come.
    [[nodiscard]] bool firstActivationPending() const { return m_firstActivation; }
    // The window caption: the player's name and the game's.
    void updateCaption();
    // The table's player of this board's seat as the mode, the name and the
    // engine choice have it.
    void updatePlayer();

    // The seat this board shows, and its game.
    [[nodiscard]] int seat() const { return BoardIndex; }
    [[nodiscard]] const SeatGame& game() const;
    [[nodiscard]] Table& table() const { return m_services.table; }

    // Dice: the pictures of each slot, shown where the seat's die lies.
    TDie& die(int slot) { return dice.at(slot - 1); }
    [[nodiscard]] const TDie& die(int slot) const { return dice.at(slot - 1); }
    void InitDie(TDie& die, TImage* cup, TImage* table);
    void ImageBecherClick(int slot);
    void ImageGewuerfeltClick(int slot);

    // New game, replay and rolling
    void FileNew1Execute(QObject* Sender);
    void FileNewAlleExecute(QObject* Sender);
    void ActionNochmal1Execute(QObject* Sender);
    void ButtonWuerfelnClick(QObject* Sender);
    // One roll of the board's dice, or a new game once its game is over:
    // what the roll button does for whoever plays the board.
    void roll();

    // Dice statistics of the dice in play
    [[nodiscard]] DiceCounts diceInPlay() const;
    [[nodiscard]] int SumOfDice() const;
    [[nodiscard]] bool IsComputerBoard() const;
    // Neither the demo nor the computer's board: a person decides here.
    [[nodiscard]] bool playedByPerson() const;
    // The expected-value engine could not play this game: Pi mal Daumen did.
    [[nodiscard]] bool expectedValueEngineFailed() const;

    // The thirteen categories
    void BitBtn1Click(QObject* Sender) { categoryClick(Category::Ones, Sender); }
    void BitBtn2Click(QObject* Sender) { categoryClick(Category::Twos, Sender); }
    void BitBtn3Click(QObject* Sender) { categoryClick(Category::Threes, Sender); }
    void BitBtn4Click(QObject* Sender) { categoryClick(Category::Fours, Sender); }
    void BitBtn5Click(QObject* Sender) { categoryClick(Category::Fives, Sender); }
    void BitBtn6Click(QObject* Sender) { categoryClick(Category::Sixes, Sender); }
    void Button3erPaschClick(QObject* Sender) { categoryClick(Category::ThreeOfAKind, Sender); }
    void Button4erPaschClick(QObject* Sender) { categoryClick(Category::FourOfAKind, Sender); }
    void ButtonFullHouseClick(QObject* Sender) { categoryClick(Category::FullHouse, Sender); }
    void ButtonKleineStrClick(QObject* Sender) { categoryClick(Category::SmallStraight, Sender); }
    void ButtonGrosseStrClick(QObject* Sender) { categoryClick(Category::LargeStraight, Sender); }
    void ButtonQuintorClick(QObject* Sender) { categoryClick(Category::FiveOfAKind, Sender); }
    void ButtonChanceClick(QObject* Sender) { categoryClick(Category::Chance, Sender); }
    // The handler of a category; without a sender it is a proposal's entry.
    void categoryClick(Category category, QObject* Sender);
    // A proposal's entry: a person hears its points and is asked first.
    void proposeEntry(Category category);
    // True tells the handler not to fill the category.
    bool ConfirmEntry(QObject* Sender, const QString& label);

    // The engines: "Pi mal Daumen" and the perfect player of the
    // expected-value library; the proposal command asks the board's engine
    // once and carries its move out as the person's decisions.
    void ButtonBerechneClick(QObject* Sender);
    bool LoadEngineLibrary();
    bool PrepareRestgewinn();
    // The library answers from a loaded table. When it cannot be made ready,
    // this game goes on without asking again; the next game tries anew.
    bool expectedValueEngineReady();
    // The player the board's engine choice names, made ready first (its
    // questions come over the person's board): "Pi mal Daumen" when the
    // perfect player cannot play this game.
    [[nodiscard]] const Strategy* chosenStrategy();

    // The game modes
    void ToolButtonSpieler1Click(QObject* Sender);
    void ToolButtonSpielerComputerClick(QObject* Sender);
    void ToolButtonSpieler2Click(QObject* Sender);
    void ToolButtonDemoClick(QObject* Sender);
    // Sets this board up for the mode: who plays it, what it shows.
    virtual void applyMode(GameMode mode);

    // The options command, and the rules it sets applied to this board:
    // dice in and out of play, the lower captions, the progress bar and the
    // sums. Nothing is reset.
    void ActionOptions1Execute(QObject* Sender);
    void applyRules(int engineIndex);
    // Stops a computer's play of this board; a board that a person plays has
    // none to stop.
    virtual void stopComputerPlay() {}
    // The computer is playing turns of this board; held: its play waits
    // (while a question is open) and goes on where it stood.
    [[nodiscard]] virtual bool computerPlaying() const { return false; }
    virtual void holdComputerPlay(bool /*held*/) {}
    // The person has finished, the computer's last turn is still to come;
    // the person's result waits for it.
    [[nodiscard]] bool lastTurnPending() const;
    // Before the game is left while the computer's last turn is still to
    // come (a new game, another mode): asked first when ask is true.
    // Waiting, the default, keeps everything and gives false; otherwise the
    // computer's play ends and the person's result is offered now.
    bool leaveBeforeLastTurn(bool ask);
    // The run is about to end with the computer's last turn still to come:
    // the person's result goes into the list now, unasked, as the close
    // would put it there; the computer's turn stays as it stands.
    void offerBeforeClosing();

    // The window's other commands
    void ActionFileExit1Execute(QObject* Sender);
    void ActionHelpAbout1Execute(QObject* Sender);
    void ActionHilfe1Execute(QObject* Sender);
    void Highscore1Click(QObject* Sender);
    void ActionStatistik1Execute(QObject* Sender);
    void HighscoreLoeschen1Click(QObject* Sender);
    // Shows the long part of a "short|long" hint in the status line.
    void ApplicationEvents1Hint(QObject* Sender, const QString& hint);

    // The board's name, engine and advisor into the settings object; the
    // file is written by whoever stores the last board.
    void storeSettings();

    // A kept game: what the board shows beside its seat's game (the name
    // field, the computer's last entry, the sums shown, the buttons); the
    // seat's game itself is the table's. Restored after the game's rules and
    // mode are in force again.
    void saveView(SavedBoard& state) const;
    virtual void restoreState(const SavedBoard& state);

    // Tells a screen reader what happened, at once, wherever the focus is.
    void announce(const QString& text);
    [[nodiscard]] Announcer* announcer() const { return m_announcer; }
    // The keys that read the board aloud: the dice with their places, and the
    // sheet with what each free category gives now, the sums and the bonus.
    void readDice();
    void readSheet();
    // The totals of the boards in play: "Stand: Du 187, Pi mal Daumen 163".
    void readStanding();

    // Score sheet and end of game
    void EnterScore(Category category);
    int UpdateSums();
    void clearSums();
    // The lower categories the dice in play would score in stand in bold.
    void markScoringCategories();
    // The seat's entries in sheet order, a free category counting `free`.
    [[nodiscard]] std::array<int, kCategoryCount> sheetPoints(int free = 0) const { return game().sheet(free); }

    [[nodiscard]] QPushButton* categoryButton(Category c) const { return m_categoryButtons[index(c)]; }
    [[nodiscard]] QLineEdit* categoryField(Category c) const { return m_categoryFields[index(c)]; }
    [[nodiscard]] bool isFree(Category c) const;
    // Where a person's proposal box stands: 80 px left of and 32 px below the
    // proposal button's place in the window, taken from the window's outer
    // corner.
    [[nodiscard]] QPoint proposalBoxPosition() const;

    // Controls
    QLabel* Label1 = nullptr;
    QLineEdit* EditName = nullptr;
    QComboBox* ComboBoxComputername = nullptr;
    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QPushButton* BitBtn3 = nullptr;
    QPushButton* BitBtn4 = nullptr;
    QPushButton* BitBtn5 = nullptr;
    QPushButton* BitBtn6 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;
    QLineEdit* Edit5 = nullptr;
    QLineEdit* Edit6 = nullptr;
    QPushButton* Button3erPasch = nullptr;
    QPushButton* Button4erPasch = nullptr;
    QPushButton* ButtonFullHouse = nullptr;
    QPushButton* ButtonKleineStr = nullptr;
    QPushButton* ButtonGrosseStr = nullptr;
    QPushButton* ButtonQuintor = nullptr;
    QPushButton* ButtonChance = nullptr;
    QLineEdit* Edit3erPasch = nullptr;
    QLineEdit* Edit4erPasch = nullptr;
    QLineEdit* EditFullHouse = nullptr;
    QLineEdit* EditKleineStr = nullptr;
    QLineEdit* EditGrosseStr = nullptr;
    QLineEdit* EditQuintor = nullptr;
    QLineEdit* EditChance = nullptr;
    QLineEdit* EditSum1 = nullptr;
    QLineEdit* EditBonus = nullptr;
    QLineEdit* EditSumLinks = nullptr;
    QLineEdit* EditSum2 = nullptr;
    QLineEdit* EditSumLinks2 = nullptr;
    QLineEdit* EditSumGesamt = nullptr;
    QPushButton* ButtonWuerfeln = nullptr;
    QPushButton* ButtonBerechne = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* LabelEintrag = nullptr;
    std::array<TImage*, 6> ImageBecher{};      // ImageBecher1 ... ImageBecher6
    std::array<TImage*, 6> ImageGewuerfelt{};  // ImageGewuerfelt1 ... ImageGewuerfelt6
    std::array<TImage*, 6> Image{};            // Image1 ... Image6: the face pictures
    TShape* Shape1 = nullptr;
    TShape* Shape2 = nullptr;
    TShape* Shape3 = nullptr;
    TShape* Shape4 = nullptr;
    QStatusBar* StatusBar = nullptr;

    std::array<TDie, 6> dice;    // slots 1 to 6
    int BoardIndex = 0;          // the seat

    // Commands: the actions, shared by menu, tool bar and shortcuts
    QAction* ActionNochmal1 = nullptr;
    QAction* ActionFileExit1 = nullptr;
    QAction* ActionSpieler1 = nullptr;
    QAction* ActionSpielerComputer1 = nullptr;
    QAction* ActionSpieler2 = nullptr;
    QAction* ActionDemo1 = nullptr;
    QAction* ActionOptions1 = nullptr;
    QAction* ActionHigh1 = nullptr;
    QAction* ActionStatistik1 = nullptr;
    QAction* ActionHilfe1 = nullptr;
    QAction* ActionHelpAbout1 = nullptr;
    QAction* ActionWuerfelAnsagen = nullptr;     // F5
    QAction* ActionSpielblattAnsagen = nullptr;  // F6
    QAction* ActionStandAnsagen = nullptr;       // F4
    QAction* ActionRatgeber1 = nullptr;  // checkable, saved per board; the app layer follows it
    QActionGroup* ModeGroup = nullptr;  // exactly one mode button is down
    // The menu items that are no actions, and the hidden help item
    QAction* Neu1 = nullptr;
    QAction* HighscoreLoeschen1 = nullptr;
    QAction* Hilfe2 = nullptr;
    QMenu* MenuSpiel = nullptr;
    QMenu* MenuExtras = nullptr;
    QMenu* MenuHilfe = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QToolButton* ToolButtonNeu = nullptr;
    QToolButton* ToolButtonSpieler1 = nullptr;
    QToolButton* ToolButtonSpielerComputer = nullptr;
    QToolButton* ToolButtonSpieler2 = nullptr;
    QToolButton* ToolButtonDemo = nullptr;
    QToolButton* ToolButton8 = nullptr;  // help: hidden, F1 still works
    QPlainTextEdit* HlpMemo = nullptr;   // the help page, one line a line

signals:
    // A category has just been filled on this board; the turn passes on.
    void scoreEntered();
    // What happened on this board, for whoever follows the play from
    // outside. Each is sent once the board shows the new state.
    void gameStarted();
    // About to roll again; the dice on the table are the ones kept.
    void rollingAgain();
    void diceRolled();
    // A die moved between cup and table, or entered or left play.
    void diceMoved();
    // The category was filled; RollsThisTurn and TurnsPlayed count the new turn.
    void categoryEntered(Category category);
    void gameEnded();
    // The game's total is there, for the highscore list: whoever keeps it
    // has it before the board announces the winner.
    void resultReady(int points, const QString& name, bool demo);
    void rulesApplied();
    // The game mode changed: who plays this board may be someone else now.
    void modeApplied();
    // The commands that open a window of the app's: the options, the demo
    // (shown modally: it returns when the demo ends) and the info box.
    void optionsRequested(TForm1* board);
    void demoRequested();
    void aboutRequested();
    void statisticsRequested(TForm1* board);
    // The main board's first activation is over: the run's mode is set.
    void firstActivated();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // The table's news of this board's seat, rendered.
    virtual void seatStarted();
    void diceThrown();
    void dieMoved(int slot);
    virtual void moveDecided(const Move& move);
    virtual void moveMade(const Move& move);
    void categoryFilled(Category category, int points);
    // Every die's pictures where the seat's game has it, the faces of the
    // dice in the cup new.
    void showDice(bool facesInCup);
    // The category fields' texts and buttons as the seat's sheet has them.
    void showSheet();
    // The seat's game shown whole, as after a resume: the sums as the rules
    // show them, the buttons as play leaves them.
    void showGame();
    // Starts this board's game anew: new throws, or the same again.
    void startAnew(QObject* Sender, bool newThrows);

    // Sizes the board's controls to their texts in the font in use, from
    // their designed places; the board grows as far as they need.
    void fitToFont();

    // The main board and the second board of the run; null while it is made.
    [[nodiscard]] TForm1* mainBoard() const;
    [[nodiscard]] TForm1* secondBoard() const;

    BoardServices m_services;

private:
    // Every text a control may show in this game, its designed one or not.
    [[nodiscard]] QStringList textsToFit(const QWidget* control) const;
    void buildControls();
    void buildNameAndShapes(QWidget* board);
    void buildSheet(QWidget* board);
    void buildSums(QWidget* board);
    void buildDiceArea(QWidget* board);
    void connectControls();
    void buildCommands();
    void createActions();
    void createModeGroup();
    void createMenuItems();
    void createMenus();
    void createToolBar();
    void createHelpMemo();
    void buildAccessibility();
    // The dice's names, and what the cup and the table hold, for a screen reader.
    void describeDice();
    void nameDieImage(TImage* image);
    // The one person at the table hears "Du"; otherwise the board's name
    // says whose it is.
    [[nodiscard]] bool spokenToAsYou() const;
    [[nodiscard]] QString ownerWords(const QString& own, const QString& named) const;
    [[nodiscard]] QString diceInPlayWords() const;
    [[nodiscard]] QString rollWords() const;
    [[nodiscard]] static QString pointsWords(int points);  // "1 Punkt", "0 Punkte"
    [[nodiscard]] QString categoryNow(Category c) const;
    [[nodiscard]] QString sumsWords() const;
    void describeCategoryButton(Category c);
    void describeRollButton();
    // A die moved by the player's click or key; the focus follows it.
    void moveDieByHand(int slot, bool toTable);
    // Shows the die where the game has it; the focus goes with it.
    void placeDie(int slot);
    void showFace(int slot);
    [[nodiscard]] bool dieInTwoPlaces() const;
    [[nodiscard]] QString keptDiceWords() const;
    [[nodiscard]] QString categoryCaption(const QPushButton* button) const;
    void announceResult();
    // Where the board's messages stand.
    [[nodiscard]] QWidget* boxParent();
    // The end of this board's game: its result and, once both boards of a
    // two-board game have finished, the other's held one and the winner.
    void endOfGame();
    // Offers this board's result to the highscore list once a game; nobody
    // is asked for the name of the demo's or the computer's result, nor when
    // unasked.
    void offerResult(bool unasked = false);
    // The name the result went into the list under: the one just typed.
    [[nodiscard]] QString resultName() const;
    // From the sheet: the options may have cleared the sum fields since the
    // last entry.
    [[nodiscard]] int resultTotal() const;
    // The button that Enter presses: the focused one, else the roll button.
    [[nodiscard]] QAbstractButton* enterTarget() const;
    void showEnterTarget();

    Announcer* m_announcer = nullptr;
    bool m_describingHeld = false;  // while a roll sets its faces: described once after
    std::unique_ptr<PerfectStrategy> m_perfect;  // bound to the library's choices
    bool m_firstActivation = true;              // the main board's
    bool m_closingBoth = false;                 // the main board's close closes the second board first
    std::array<QPushButton*, kCategoryCount> m_categoryButtons{};
    std::array<QLineEdit*, kCategoryCount> m_categoryFields{};
};
