// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "advisor/DecisionBook.h"
#include "advisor/GameAnalysis.h"
#include "core/Categories.h"

#include <QJsonObject>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class AdvisorEngine;
class QAction;
class ChoiceList;
class QDockWidget;
class QLabel;
class QMainWindow;
class QMenu;
class QProgressBar;
class QPushButton;
class SeatGame;
class Table;
struct TGameRules;

// What the advisor of a seat has of the window that shows the seat: the
// window its panel is docked to, the window's checkable "Ratgeber" item, the
// menu its own command joins, and the voice the window speaks with.
struct AdvisorHost {
    QMainWindow* window = nullptr;
    QAction* toggle = nullptr;
    QMenu* menu = nullptr;
    std::function<void(const QString&)> announce;
};

// The advisor of one seat, in a panel attached to its window's right edge
// while the window's "Ratgeber" item is checked. It follows the table's
// signals for the seat: after every throw it lists the best choices with
// their expected final totals and marks the keep that the dice on the table
// make; after every decision it says what it cost. It reads the position
// from the seat's game and the rules of the running game, so a rule change
// in mid-game is followed at once. A seat the computer plays gets a note and
// no advice.
class AdvisorPanel : public QWidget {
    Q_OBJECT
public:
    // How many of the best choices are listed; the marked keep comes on top
    // of them when it is not among them.
    static constexpr int kShownChoices = 7;

    // The window's news is spoken before the panel's: the window follows the
    // table first.
    AdvisorPanel(const Table& table, int seat, AdvisorHost host, const TGameRules& rules, AdvisorEngine& engine);
    ~AdvisorPanel() override;

    [[nodiscard]] bool active() const;
    [[nodiscard]] const DecisionBook& book() const { return m_book; }
    // The rules as the library takes them.
    [[nodiscard]] static QuintorRules engineRules(const TGameRules& rules);

    // The texts shown, for tests and screen readers alike.
    [[nodiscard]] QString statusText() const;
    [[nodiscard]] QStringList choiceLines() const;  // the marked one starts with "▶ "
    [[nodiscard]] QString costText() const;
    QPushButton* analysisButton() const { return m_analysisButton; }
    QProgressBar* progressBar() const { return m_progress; }
    QAction* focusAction() const { return m_focusAction; }
    // The choice lines as one list that takes the focus; a screen reader
    // hears each line as the focus reaches it.
    QWidget* choiceList() const;
    QDockWidget* dock() const { return m_dock; }
    // The game's analysis window, opened by the button; null before.
    GameAnalysis* analysis() const { return m_analysis; }
    void showAnalysis();
    // A category of the seat's was filled and the window has told it, before
    // it goes on with the turn's handover or the game's end: the decision's
    // news follows the entry's at once, and the book has it before the end.
    void entryTold(Category category);
    // The panel's key: the focus onto the list, on its best choice.
    void focusChoices();

    // What the panel shows of the game, for a saved game: the book, what the
    // cost line tells of and the finished game's analysis.
    [[nodiscard]] QJsonObject saveState() const;
    // Takes a saved state back once the board is restored and shows what the
    // panel showed then; false, with nothing changed, for a damaged state.
    bool restoreState(const QJsonObject& state);

signals:
    // Each rated decision of the player, as it has just been spoken.
    void decisionAnnounced(const QString& text);

private:
    // All boards' states are checked before any is taken back.
    friend class Advisors;

    // What the cost line tells of.
    enum class Told { Nothing, Decision, Unrated };
    struct SavedState {
        DecisionBook book;
        Told told = Told::Nothing;
        QuintorRules rules{};  // those the book's position was rated under
        // The finished game, while its analysis is open to the player.
        std::optional<GameSummary> summary;
        QuintorRules gameRules{};
    };
    [[nodiscard]] static std::optional<SavedState> readState(const QJsonObject& json);
    void applyState(SavedState state);

    void buildLayout();
    // The table's signals, the engine's and the menu item's.
    void followTable();
    // As wide as the longest line and as high as the fullest panel, in the
    // board's font.
    void fitToFont();
    void setActive(bool on);
    void gameStarted();
    void rollingAgain();
    void diceRolled();
    void categoryEntered(Category category);
    void gameEnded();
    void playerChanged();
    // Works out the seat's position anew and shows it.
    void refresh();
    void render();
    void showDecision(const std::optional<AdvisorDecision>& decision);
    void showCost();
    void setCost(const QString& text);
    // The perfect player's mean under the game's rules, once their table is
    // there; into the open analysis too.
    void addPerfectMean();
    [[nodiscard]] int finalTotal() const;
    void placeAnalysis();
    // The widest choice line any rules can give, in this panel's font.
    [[nodiscard]] int widestLine() const;
    // The dice in play, within what a board has.
    [[nodiscard]] int diceCount() const;
    [[nodiscard]] std::vector<int> tableFaces() const;
    [[nodiscard]] const SeatGame& game() const;
    [[nodiscard]] bool playedByPerson() const;
    void announce(const QString& text) const;

    const Table& m_table;
    const int m_seat;
    const AdvisorHost m_host;
    bool m_person = false;  // as last seen: a change of player is news
    const TGameRules& m_rules;
    AdvisorEngine& m_engine;
    DecisionBook m_book;
    QString m_note;         // why there is no advice now
    Told m_told = Told::Nothing;
    // The finished game as it ended: a later change of rules or of the
    // sums' display does not alter its analysis.
    GameSummary m_summary;
    QuintorRules m_gameRules{};
    bool m_refreshing = false;

    QDockWidget* m_dock = nullptr;
    QLabel* m_status = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_heading = nullptr;
    ChoiceList* m_choices = nullptr;
    QLabel* m_cost = nullptr;
    QPushButton* m_analysisButton = nullptr;
    QAction* m_focusAction = nullptr;
    GameAnalysis* m_analysis = nullptr;
};
