// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
//
// The board's side of the two engines: "Pi mal Daumen" and the perfect
// player of the expected-value library, made ready with the questions a
// player answers, and the proposal command that asks one of them. A
// proposal becomes the person's decisions; its entry asks first.
#include "board/MainForm1.h"

#include "game/Strategy.h"
#include "game/Table.h"

#include "platform/EngineLibrary.h"
#include "platform/MessageService.h"
#include "platform/WidgetsRow.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

#include <array>
#include <string>

namespace {

const PiMalDaumenStrategy kPiMalDaumen;

class RestoreCursor {
public:
    RestoreCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~RestoreCursor() { QApplication::restoreOverrideCursor(); }
    RestoreCursor(const RestoreCursor&) = delete;
    RestoreCursor& operator=(const RestoreCursor&) = delete;
};

} // namespace

QWidget* TForm1::boxParent()
{
    // The computer's board asks over the person's, where the keys are: the
    // focus must not move into the computer's window.
    return IsComputerBoard() ? static_cast<QWidget*>(mainBoard()) : this;
}

bool TForm1::LoadEngineLibrary()
{
    EngineLibrary& engine = m_services.engine;
    const EngineLibrary::LoadResult result = engine.load();
    if (!result.loaded) {
        m_services.messages.showMessage(boxParent(), tr("DLL konnte nicht geladen werden: ") + engine.path);
        return false;
    }
    for (const QString& name : result.missing)
        m_services.messages.showMessage(boxParent(), tr("Funktion ") + name
                                             + tr("() ist nicht definert. DLL: ") + engine.path);
    return result.missing.isEmpty();
}

bool TForm1::PrepareRestgewinn()
{
    if (!LoadEngineLibrary()) {
        m_services.messages.showMessage(boxParent(), tr("Kann keinen Zug berechnen, da DLL nicht geladen wurde."));
        return false;
    }
    QStatusBar* status = mainBoard()->StatusBar;
    status->showMessage(tr("Datei Restgewinn wird eingelesen."));
    status->repaint();

    EngineLibrary& engine = m_services.engine;
    bool ready = false;
    const std::int32_t n = engine.ReadRestgewinn();
    if (n == 0) {
        ready = true;
    } else if (n == -1) {
        const auto answer = m_services.messages.confirm(
            boxParent(), tr("Datei Restgewinn existiert noch nicht. Soll sie jetzt erzeugt werden "
                     "(dauert ca. 1 Sekunde)?"));
        if (answer == MessageService::Answer::Yes) {
            std::int32_t w = 0;
            {
                RestoreCursor busy;
                w = engine.WriteRestgewinn();
            }
            if (w == -1)
                m_services.messages.showMessage(boxParent(), tr("Datei Restgewinn: Fehler beim Schreiben."));
            else if (w == 0)
                m_services.messages.showMessage(boxParent(), tr("Datei Restgewinn erfolgreich erzeugt."));
            else if (w == 1)
                m_services.messages.showMessage(boxParent(), tr("Datei Restgewinn konnte nicht erzeugt werden."));
            ready = w == 0;
        }
    } else {
        m_services.messages.showMessage(
            boxParent(), tr("Fehler in Datei Restgewinn! Es fehlen %1 Zahlen. Datei loeschen!").arg(n));
    }
    status->clearMessage();
    return ready;
}

bool TForm1::expectedValueEngineFailed() const
{
    return m_services.table.fellBack(BoardIndex);
}

bool TForm1::expectedValueEngineReady()
{
    if (m_services.engine.tableLoaded())
        return true;
    // Asked once a game: a declined or failed table must not stop the game or
    // bring up a box at every move; Pi mal Daumen plays in its place.
    if (expectedValueEngineFailed())
        return false;
    if (PrepareRestgewinn())
        return true;
    m_services.table.setFellBack(BoardIndex);
    return false;
}

const Strategy* TForm1::chosenStrategy()
{
    if (ComboBoxComputername->currentIndex() != 1 || !expectedValueEngineReady())
        return &kPiMalDaumen;
    QuintorChoicesFunction choices = nullptr;
    {
        // Built here at most once for a rule set; its file keeps it after.
        RestoreCursor busy;
        choices = m_services.engine.preparedChoices(engineRules(m_services.rules));
    }
    if (!choices) {
        m_services.table.setFellBack(BoardIndex);
        return &kPiMalDaumen;
    }
    m_perfect = std::make_unique<PerfectStrategy>(choices);
    return m_perfect.get();
}

void TForm1::ButtonBerechneClick(QObject*)
{
    if (game().throwsThisTurn() == 0)
        return;
    if (ButtonWuerfeln->isEnabled())
        focusOnBoard(this, ButtonWuerfeln);
    const std::optional<Move> move = [this]() -> std::optional<Move> {
        if (auto decided = chosenStrategy()->decide(game()))
            return decided;
        return kPiMalDaumen.decide(game());
    }();
    if (!move)
        return;
    // The dice as the proposal has them, as the person would move them.
    Table& table = m_services.table;
    if (move->onTable)
        for (int slot = 1; slot <= m_services.rules.DiceCount; ++slot) {
            const bool kept = (*move->onTable)[std::size_t(slot - 1)];
            const DiePlace place = game().die(slot).place;
            if (kept && place == DiePlace::Cup)
                table.keep(BoardIndex, slot);
            else if (!kept && place == DiePlace::Table)
                table.putBack(BoardIndex, slot);
        }
    const int turn = game().turnsPlayed();
    if (move->fill)
        proposeEntry(*move->fill);
    // An entry announces itself; dice kept are told here.
    if (game().turnsPlayed() == turn && game().throwsThisTurn() > 0)
        announce(tr("Vorschlag: behalten %1").arg(keptDiceWords()));
}
