// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "board/MainForm1.h"

#include "board/TImage.h"
#include "board/TShape.h"
#include "core/Dice.h"
#include "core/OptionLists.h"
#include "core/ScoreSheet.h"
#include "game/RuleTexts.h"
#include "game/Strategy.h"
#include "game/Table.h"
#include "highscore/FormHighscore.h"
#include "platform/Announcer.h"
#include "platform/HilfsFkt.h"
#include "platform/Language.h"
#include "platform/MessageService.h"
#include "platform/SeatSettings.h"
#include "platform/Settings.h"
#include "platform/WidgetsRow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSettings>
#include <QStatusBar>
#include <QShowEvent>
#include <QTimer>

#include <algorithm>

void SetBoldIfEnabled(QPushButton* button, bool bold)
{
    QFont font = button->font();
    font.setBold(bold && button->isEnabled());
    button->setFont(font);
}

int TextToInt(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

TForm1::TForm1(const BoardServices& services, QWidget* parent)
    : QMainWindow(parent)
    , m_services(services)
{
    m_announcer = new Announcer(this);
    buildControls();
}

TForm1::~TForm1() = default;

const SeatGame& TForm1::game() const
{
    return m_services.table.game(BoardIndex);
}

TForm1* TForm1::mainBoard() const
{
    return m_services.boards.empty() ? nullptr : m_services.boards.front();
}

TForm1* TForm1::secondBoard() const
{
    return m_services.boards.size() > 1 ? m_services.boards[1] : nullptr;
}

// ---------------------------------------------------------------- start and end

void TForm1::MainFormCreate(QObject* Sender)
{
    FormCreate(Sender);
}

void TForm1::FormCreate(QObject*)
{
    BoardIndex = int(m_services.boards.size());
    m_services.boards.push_back(this);

    QString defaultName = ReadRegistryString(RegistryRoot::LocalMachine,
                                             QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion"),
                                             QStringLiteral("RegisteredOwner"), QString());
    if (defaultName.isEmpty() || BoardIndex > 0)
        defaultName = tr("Spieler ") + QString::number(BoardIndex + 1);

    const SeatSettings settings(m_services.settings);
    // A name the game gave in another language is given anew in this one.
    QString name = settings.name(BoardIndex, defaultName);
    const QString number = QString::number(BoardIndex + 1);
    for (const QString& player : everyTranslation("TForm1", "Spieler "))
        if (name == player + number)
            name = tr("Spieler ") + number;
    EditName->setText(name);
    ComboBoxComputername->move(ComboBoxComputername->x(), EditName->y());
    ComboBoxComputername->setCurrentIndex(settings.engine(BoardIndex));
    ActionRatgeber1->setChecked(settings.advisor(BoardIndex));
    updateCaption();
    connect(ComboBoxComputername, &QComboBox::currentIndexChanged, this, &TForm1::updatePlayer);

    for (int slot = 1; slot <= 6; ++slot)
        InitDie(die(slot), ImageBecher[slot - 1], ImageGewuerfelt[slot - 1]);

    Table& table = m_services.table;
    const auto mine = [this](int seat) { return seat == BoardIndex; };
    connect(&table, &Table::seatStarted, this, [this, mine](int s) { if (mine(s)) seatStarted(); });
    connect(&table, &Table::gameSet, this, [this, mine](int s) { if (mine(s)) showGame(); });
    connect(&table, &Table::throwingAgain, this, [this, mine](int s) { if (mine(s)) emit rollingAgain(); });
    connect(&table, &Table::diceThrown, this, [this, mine](int s) { if (mine(s)) diceThrown(); });
    connect(&table, &Table::dieMoved, this, [this, mine](int s, int slot) { if (mine(s)) dieMoved(slot); });
    connect(&table, &Table::moveDecided, this, [this, mine](int s, const Move& m) { if (mine(s)) moveDecided(m); });
    connect(&table, &Table::moveMade, this, [this, mine](int s, const Move& m) { if (mine(s)) moveMade(m); });
    connect(&table, &Table::categoryFilled, this,
            [this, mine](int s, Category c, int points) { if (mine(s)) categoryFilled(c, points); });
    showDice(true);
    updatePlayer();

    FileNew1Execute(nullptr);
}

void TForm1::FormActivate(QObject*)
{
    if (!m_firstActivation)
        return;
    m_firstActivation = false;
    m_services.highscores.setFixedWidth(380);
    ToolButtonSpielerComputerClick(nullptr);
    emit firstActivated();
}

void TForm1::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The first show counts as the first activation, also where no window
    // manager ever activates the window (a kiosk, a test server). Queued, so
    // that the mode it chooses finds the window on screen.
    if (this == mainBoard() && m_firstActivation)
        QTimer::singleShot(0, this, [this] {
            if (!isVisible())
                return;
            activateBoard(this);
            FormActivate(this);
        });
}

void TForm1::changeEvent(QEvent* event)
{
    // Only the main window has an activation handler.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && this == mainBoard())
        FormActivate(this);
    QMainWindow::changeEvent(event);
}

void TForm1::FormClose(QObject*)
{
    TForm1* second = secondBoard();
    if (this == mainBoard() && second && second->isVisible()) {
        m_closingBoth = true;
        second->close();
        m_closingBoth = false;
    }

    storeSettings();
    QSettings& settings = m_services.settings;
    // Closed with the main board, the second board's values go into the
    // file with the main board's, in one save that is told once if it fails.
    if (this != mainBoard() && mainBoard()->m_closingBoth)
        return;
    if (!saveSettings(settings, SettingsFileName()))
        m_services.messages.showMessage(this,
                                   tr("Die Einstellungen konnten nicht gespeichert werden: ")
                                       + SettingsFileName(),
                                   MessageService::Icon::Error);
}

void TForm1::storeSettings()
{
    SeatSettings settings(m_services.settings);
    settings.setName(BoardIndex, EditName->text());
    settings.setEngine(BoardIndex, ComboBoxComputername->currentIndex());
    settings.setAdvisor(BoardIndex, ActionRatgeber1->isChecked());
}

void TForm1::EditNameChange(QObject*)
{
    updateCaption();
    updatePlayer();
}

void TForm1::updatePlayer()
{
    Table& table = m_services.table;
    if (BoardIndex >= table.seatCount())
        return;
    const std::vector<SeatKind> kinds = seatKinds(m_services.rules.mode());
    SeatPlayer player;
    player.away = BoardIndex >= int(kinds.size());
    player.kind = player.away ? SeatKind::Person : kinds[std::size_t(BoardIndex)];
    player.name = PlayerName();
    player.engine = ComboBoxComputername->currentIndex();
    const SeatPlayer& now = table.player(BoardIndex);
    if (now.kind != player.kind || now.away != player.away || now.name != player.name || now.engine != player.engine)
        table.setPlayer(BoardIndex, player);
}

void TForm1::updateCaption()
{
    setWindowTitle(PlayerName() + QStringLiteral(" - Quintor"));
}

QString TForm1::PlayerName() const
{
    return EditName->isHidden() ? ComboBoxComputername->currentText() : EditName->text();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    FormClose(this);
    event->accept();
}

void TForm1::keyPressEvent(QKeyEvent* event)
{
    // Enter presses the focused button, and anywhere else the roll button,
    // the window's default button. With a modifier it is another command's
    // key (Alt+Enter: the options).
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // Keys 1 to 6 move that die as a click on it does; a text field that has
    // the focus keeps its digits and never lets them come here.
    if (plain && event->key() >= Qt::Key_1 && event->key() <= Qt::Key_6) {
        const int slot = event->key() - Qt::Key_0;
        if (die(slot).InCup())
            ImageBecherClick(slot);
        else if (die(slot).onTable())
            ImageGewuerfeltClick(slot);
        event->accept();
        return;
    }
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        QAbstractButton* target = enterTarget();
        if (target->isEnabled())
            target->click();
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

QAbstractButton* TForm1::enterTarget() const
{
    auto* focused = qobject_cast<QAbstractButton*>(focusWidget());
    return focused && focused->isEnabled() ? focused : ButtonWuerfeln;
}

void TForm1::showEnterTarget()
{
    // The focus is drawn always, not only after a Tab: a roll moves it.
    setAttribute(Qt::WA_KeyboardFocusChange);
    // Drawn as the default button is the one that Enter presses; a focused
    // tool button has no such look, and then no push button has it.
    const QAbstractButton* target = enterTarget();
    for (QPushButton* button : centralWidget()->findChildren<QPushButton*>())
        button->setDefault(button == target);
}

void TForm1::applyRules(int engineIndex)
{
    const TGameRules& rules = m_services.rules;
    ProgressBar1->setMaximum(rules.RollsPerTurn);
    // The seats take the run's rules by themselves (the table follows them).
    const int rolls = game().throwsThisTurn();
    ProgressBar1->setValue(std::min(rolls, rules.RollsPerTurn));
    // Mid-turn the roll button follows the new limit at once, as after a
    // roll: more rolls free it, fewer hold it. The computer's board keeps
    // its "&Start".
    if (rolls > 0 && !game().isOver() && !IsComputerBoard())
        ButtonWuerfeln->setEnabled(rolls < rules.RollsPerTurn);
    ComboBoxComputername->setCurrentIndex(engineIndex);
    showDice(false);
    for (int i = 6; i < kCategoryCount; ++i)
        categoryButton(kAllCategories[std::size_t(i)])->setText(RuleTexts::lowerCaption(rules.DiceCount, i - 6));
    if (rules.ScoreAfterEachMove)
        UpdateSums();
    else
        clearSums();
    emit rulesApplied();
}

// ---------------------------------------------------------------- dice

void TForm1::InitDie(TDie& d, TImage* cup, TImage* table)
{
    d.cup = cup;
    d.table = table;
}

void TForm1::showFace(int slot)
{
    const int value = game().die(slot).face;
    if (value < 1 || value > 6)
        return;
    // Both boards take their faces from the main window's pictures.
    const QIcon& face = mainBoard()->Image[value - 1]->picture();
    die(slot).cup->setPicture(face);
    die(slot).table->setPicture(face);
    describeDice();
}

void TForm1::placeDie(int slot)
{
    TDie& d = die(slot);
    const DiePlace place = game().die(slot).place;
    if (place == DiePlace::Out) {
        d.Hide();
        return;
    }
    TImage* to = place == DiePlace::Cup ? d.cup : d.table;
    TImage* from = place == DiePlace::Cup ? d.table : d.cup;
    // The focus goes with the die: a hidden picture would hand it to
    // whatever comes next, the tool bar's "Neu" at the end of the row. Shown
    // before hidden: the die is never in no place at all.
    const bool focused = from->hasFocus();
    to->show();
    if (focused)
        to->setFocus(Qt::OtherFocusReason);
    from->hide();
}

void TForm1::showDice(bool facesInCup)
{
    {
        // The cup and the table are described once, not for every die.
        const QScopedValueRollback holding(m_describingHeld, true);
        for (int slot = 1; slot <= 6; ++slot) {
            if (facesInCup && game().die(slot).place == DiePlace::Cup)
                showFace(slot);
            placeDie(slot);
        }
    }
    describeDice();
}

void TForm1::dieMoved(int slot)
{
    if (slot == 0)
        showDice(false);
    else
        placeDie(slot);
}

void TForm1::ImageBecherClick(int slot)
{
    if (game().throwsThisTurn() > 0)
        moveDieByHand(slot, true);
}

void TForm1::ImageGewuerfeltClick(int slot)
{
    moveDieByHand(slot, false);
}

void TForm1::moveDieByHand(int slot, bool toTable)
{
    const TDie& d = die(slot);
    const bool focused = (toTable ? d.cup : d.table)->hasFocus();
    Table& table = m_services.table;
    if ((toTable ? table.keep(BoardIndex, slot) : table.putBack(BoardIndex, slot)) != Refusal::None)
        return;
    // A focused die says where it lies itself.
    if (!focused)
        announce(tr("Würfel %1 %2").arg(slot).arg(toTable ? tr("auf den Tisch")
                                                                   : tr("in den Becher")));
}

// ---------------------------------------------------------------- new game, replay, rolling

void TForm1::FileNew1Execute(QObject* Sender)
{
    startAnew(Sender, true);
}

void TForm1::FileNewAlleExecute(QObject*)
{
    if (!leaveBeforeLastTurn(true))
        return;
    TForm1* second = secondBoard();
    if (m_services.rules.PlayerCount >= 2)
        second->show();
    mainBoard()->FileNew1Execute(nullptr);
    second->FileNew1Execute(nullptr);
    activateBoard(mainBoard());
}

void TForm1::ActionNochmal1Execute(QObject* Sender)
{
    startAnew(Sender, false);
}

void TForm1::startAnew(QObject* Sender, bool newThrows)
{
    // Sender: the command, a person's choice; the new game's other ways ask
    // before they come here.
    if (Sender && !leaveBeforeLastTurn(true))
        return;
    // A finished game is never thrown away unoffered, whatever starts anew.
    offerResult();
    stopComputerPlay();
    if (newThrows)
        m_services.table.newGame(BoardIndex, m_services.random);
    else
        m_services.table.replay(BoardIndex);
}

void TForm1::seatStarted()
{
    LabelEintrag->clear();
    ProgressBar1->setValue(0);
    ButtonWuerfeln->setEnabled(true);
    ButtonWuerfeln->setText(IsComputerBoard() ? tr("&Start") : tr("&Würfeln"));
    ButtonBerechne->setEnabled(false);
    showSheet();
    clearSums();
    showDice(false);
    markScoringCategories();
    emit gameStarted();
}

void TForm1::showSheet()
{
    for (Category c : kAllCategories) {
        const std::optional<int> entry = game().entry(c);
        const QString text = entry ? QString::number(*entry) : QString();
        if (categoryField(c)->text() != text)
            categoryField(c)->setText(text);
        categoryButton(c)->setEnabled(!entry && !IsComputerBoard());
    }
}

void TForm1::ButtonWuerfelnClick(QObject*)
{
    roll();
}

void TForm1::roll()
{
    const TGameRules& rules = m_services.rules;
    Table& table = m_services.table;
    // The person's roll waits for the end of the computer's turn: amid the
    // computer's moves it would go unheard, and unseen in the other window.
    if (!game().isOver() && table.computerPlaying() && table.computerSeat() != BoardIndex) {
        const QString hint = tr("%1 ist am Zug.").arg(m_services.boards.at(std::size_t(table.computerSeat()))->PlayerName());
        StatusBar->showMessage(hint, 4000);
        announce(hint);
        return;
    }
    LabelEintrag->clear();

    if (game().isOver()) {
        if (!leaveBeforeLastTurn(true))
            return;
        FileNew1Execute(nullptr);
        if (this == mainBoard() && rules.isPlayerAgainstComputer()) {
            secondBoard()->show();
            secondBoard()->FileNew1Execute(nullptr);
            activateBoard(this);
        }
        return;
    }
    const Refusal refusal = table.whyNotThrow(BoardIndex);
    if (refusal == Refusal::CupEmpty && playedByPerson()) {
        m_services.messages.showMessage(
            this, tr("Bitte die Würfel wählen (anklicken oder Taste 1 bis 6), mit denen gewürfelt werden soll."));
        return;
    }
    table.throwDice(BoardIndex);
}

void TForm1::diceThrown()
{
    const TGameRules& rules = m_services.rules;
    showDice(true);
    const int rolls = game().throwsThisTurn();
    ProgressBar1->setValue(rolls);
    announce(rollWords());

    markScoringCategories();

    ButtonWuerfeln->setEnabled(rolls < rules.RollsPerTurn && !IsComputerBoard());
    if (rules.PlayerCount != 1 && IsComputerBoard()) {
        ButtonBerechne->setEnabled(false);
    } else {
        ButtonBerechne->setEnabled(true);
        focusOnBoard(this, ButtonBerechne);
    }
    emit diceRolled();
}

// ---------------------------------------------------------------- statistics

DiceCounts TForm1::diceInPlay() const
{
    return game().diceInPlay();
}

int TForm1::SumOfDice() const { return diceInPlay().SumOfDice(); }

bool TForm1::IsComputerBoard() const
{
    return this == secondBoard() && m_services.rules.ComputerPlays == 1;
}

bool TForm1::playedByPerson() const
{
    return !m_services.rules.isDemo() && !IsComputerBoard();
}

// ---------------------------------------------------------------- categories

bool TForm1::isFree(Category c) const
{
    return game().isFree(c);
}

void TForm1::categoryClick(Category category, QObject* Sender)
{
    if (Sender)
        EnterScore(category);  // a person's own click asks nothing
    else
        proposeEntry(category);
}

void TForm1::proposeEntry(Category category)
{
    // The question's box names the category alone; the ear hears the points.
    if (playedByPerson())
        announce(tr("Vorschlag: %1 bei %2")
                     .arg(pointsWords(game().pointsNow(category)), categoryCaption(categoryButton(category))));
    if (ConfirmEntry(nullptr, RuleTexts::label(category)))
        return;
    EnterScore(category);
}

bool TForm1::ConfirmEntry(QObject* Sender, const QString& label)
{
    if (Sender)
        return false;  // a person's own click
    if (!playedByPerson()) {
        LabelEintrag->setText(tr("Eintrag bei %1").arg(label));
        return false;
    }
    const auto answer = m_services.messages.confirm(
        this, tr("Vorschlag: Eintrag bei %1").arg(label) + QStringLiteral("\r\n") + tr("Vorschlag annehmen ?"),
        proposalBoxPosition());
    return answer == MessageService::Answer::No;
}

QPoint TForm1::proposalBoxPosition() const
{
    return frameGeometry().topLeft() + ButtonBerechne->mapTo(this, QPoint(0, 0)) + QPoint(-80, 32);
}

// ---------------------------------------------------------------- score sheet

void TForm1::clearSums()
{
    for (QLineEdit* sum : {EditSum1, EditBonus, EditSumLinks, EditSumLinks2, EditSum2, EditSumGesamt})
        sum->clear();
}

void TForm1::markScoringCategories()
{
    // Bold: a lower category the dice would score in; nothing before a roll.
    for (Category c : kAllCategories)
        if (!isUpper(c))
            SetBoldIfEnabled(categoryButton(c), game().scoresNow(c));
}

int TForm1::UpdateSums()
{
    const SheetSums sums = computeSums(sheetPoints(), m_services.rules);
    // A sum rewritten unchanged would be news to a screen reader all the same.
    const std::pair<QLineEdit*, int> fields[] = {{EditSum1, sums.upper},     {EditBonus, sums.bonus},
                                                 {EditSumLinks, sums.left},  {EditSumLinks2, sums.left},
                                                 {EditSum2, sums.lower},     {EditSumGesamt, sums.total}};
    for (const auto& [field, value] : fields)
        if (field->text() != QString::number(value))
            field->setText(QString::number(value));
    return sums.total;
}

void TForm1::EnterScore(Category category)
{
    if (m_services.table.fill(BoardIndex, category) == Refusal::NotThrown)
        m_services.messages.showMessage(this, tr("Bitte würfeln!"));
}

void TForm1::moveDecided(const Move& move)
{
    // A decision of the computer's, told as it is carried out.
    if (ButtonWuerfeln->isEnabled())
        focusOnBoard(this, ButtonWuerfeln);
    if (move.fill)
        LabelEintrag->setText(tr("Eintrag bei %1").arg(RuleTexts::label(*move.fill)));
}

void TForm1::moveMade(const Move& move)
{
    // An entry has told itself; dice kept are told once they lie there.
    if (!move.fill)
        announce(tr("%1 behält %2.").arg(PlayerName(), keptDiceWords()));
}

void TForm1::categoryFilled(Category category, int points)
{
    const TGameRules& rules = m_services.rules;
    QPushButton* button = categoryButton(category);
    categoryField(category)->setText(QString::number(points));
    button->setEnabled(false);
    markScoringCategories();
    ProgressBar1->setValue(0);
    const bool over = game().isOver();
    ButtonWuerfeln->setEnabled(true);
    focusOnBoard(this, ButtonWuerfeln);
    ButtonBerechne->setEnabled(false);
    showDice(false);

    if (over || rules.ScoreAfterEachMove)
        UpdateSums();
    QString news = playedByPerson()
        ? QStringLiteral("%1: %2.").arg(categoryCaption(button), pointsWords(points))
        : tr("%1 trägt %2 bei %3 ein.").arg(PlayerName()).arg(points).arg(categoryCaption(button));
    if (over)
        news += tr(" Spielende: %1 hat %2 Punkte.").arg(PlayerName(), EditSumGesamt->text());
    else if (rules.ScoreAfterEachMove)
        news += QLatin1Char(' ') + sumsWords();
    announce(news);
    emit categoryEntered(category);
    if (over)
        emit gameEnded();

    if (over) {
        if (!IsComputerBoard())
            ButtonWuerfeln->setText(tr("&Neu"));
        endOfGame();
    }

    // Hand the turn over: the second board takes it from Form1 through the
    // signal, and gives it back here.
    if (this == mainBoard())
        emit scoreEntered();
    else if (mainBoard()->isVisible())
        activateBoard(mainBoard());
}

void TForm1::endOfGame()
{
    TForm1* first = mainBoard();
    TForm1* second = secondBoard();
    // Against the computer the person's result waits for the computer's last
    // turn: its dialogs would hold the person while the computer plays, and a
    // key pressed after them would start a new game before the end.
    if (this == first && lastTurnPending())
        return;
    offerResult();
    if (!second || !second->isVisible())
        return;
    TForm1* other = this == first ? second : first;
    if (other->game().isOver()) {
        // The computer's result went in unasked: the person's place counts it.
        other->offerResult();
        announceResult();
    }
}

bool TForm1::lastTurnPending() const
{
    const TForm1* first = mainBoard();
    const TForm1* second = secondBoard();
    return m_services.rules.isPlayerAgainstComputer() && second && second->isVisible() && first->game().isOver()
        && !m_services.table.resultOffered(first->seat()) && !second->game().isOver();
}

bool TForm1::leaveBeforeLastTurn(bool ask)
{
    TForm1* first = mainBoard();
    if (!lastTurnPending())
        return true;
    TForm1* second = secondBoard();
    // The run ends: no dialog while the windows go; the result goes in under
    // the board's name.
    const bool quitting = first->m_closingBoth;
    if (ask && !quitting) {
        second->holdComputerPlay(true);
        const auto answer = m_services.messages.confirm(
            first, tr("Der letzte Zug von %1 steht noch aus.").arg(second->PlayerName()) + QStringLiteral("\r\n")
                       + tr("Soll er erst gespielt werden?"));
        second->holdComputerPlay(false);
        // Yes, the default button, and a box closed otherwise keep the game.
        if (answer != MessageService::Answer::No)
            return false;
    }
    second->stopComputerPlay();
    first->offerResult(quitting);
    return true;
}

void TForm1::offerBeforeClosing()
{
    if (lastTurnPending())
        mainBoard()->offerResult(true);
}

void TForm1::offerResult(bool unasked)
{
    Table& table = m_services.table;
    if (table.resultOffered(BoardIndex) || !game().isOver())
        return;
    // Marked before the dialogs: whatever they set off offers nothing twice.
    table.setResultOffered(BoardIndex, QString());
    emit resultReady(resultTotal(), PlayerName(), unasked || !playedByPerson());
    table.setResultOffered(BoardIndex, m_services.highscores.lastOfferName());
}

int TForm1::resultTotal() const
{
    return game().sums().total;
}

QString TForm1::resultName() const
{
    return m_services.table.resultOffered(BoardIndex) ? m_services.table.resultName(BoardIndex) : PlayerName();
}

void TForm1::announceResult()
{
    TForm1* first = mainBoard();
    TForm1* second = secondBoard();
    const QString text = RuleTexts::result(first->resultTotal(), first->resultName(), second->resultTotal(),
                                           second->resultName());
    announce(text);
    m_services.messages.showMessage(this, text);
}
