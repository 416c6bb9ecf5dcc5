// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
//
// The board's side of the two engines: "Pi mal Daumen" and the bridge to the
// expected-value library, and the proposal command that runs one of them.
// Both act on the board only through the dice and the category handlers,
// which they call without a sender.
#include "board/MainForm1.h"

#include "platform/EngineLibrary.h"
#include "core/PiMalDaumen.h"
#include "platform/MessageService.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

#include <array>
#include <string>

namespace {

// The library reads its texts as zero-terminated 8-bit strings; index 0 is a
// buffer of its own.
constexpr int kQueryTexts = QUINTORDLL_QUERY_TEXTS;
// A library that keeps asking to keep everything must not hang the game.
constexpr int kMaxRequeries = 8;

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

void TForm1::BerechnePiMalDaumen(QObject*)
{
    PiMalDaumenView view;
    for (int slot = 1; slot <= 6; ++slot) {
        view.faces[slot - 1] = die(slot).value;
        view.inCup[slot - 1] = die(slot).InCup();
    }
    for (Category c : kAllCategories) {
        const QString text = categoryField(c)->text();
        bool ok = false;
        const int number = text.toInt(&ok);
        view.sheet[index(c)] = {text.isEmpty(), ok ? std::optional<int>(number) : std::nullopt};
    }
    view.rollsThisTurn = RollsThisTurn;

    const PiMalDaumenMove move = decidePiMalDaumen(view, m_services.rules);
    if (move.onTable)
        for (int slot = 1; slot <= m_services.rules.DiceCount; ++slot) {
            if ((*move.onTable)[slot - 1])
                die(slot).ToTable();
            else
                die(slot).ToCup();
        }
    if (move.entry)
        categoryClick(*move.entry, nullptr);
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

QStringList TForm1::engineQuery() const
{
    QStringList texts;
    texts << QString();  // the library's buffer
    for (Category c : kAllCategories)
        texts << (isFree(c) ? QStringLiteral("-1") : categoryField(c)->text());
    texts << QString::number(std::max(1, RollsThisTurn + 3 - m_services.rules.RollsPerTurn));
    int dice = 0;
    for (int slot = 5; slot >= 1; --slot)
        dice = dice * 10 + die(slot).value;
    texts << QString::number(dice);
    return texts;
}

void TForm1::AskExpectedValueEngine()
{
    const QStringList query = engineQuery();
    std::array<std::string, kQueryTexts> storage;
    storage[0].assign(QUINTORDLL_QUERY_BUFFER_SIZE, '\0');
    for (int i = 1; i < kQueryTexts; ++i)
        storage[i] = query[i].toStdString();
    std::array<char*, kQueryTexts> texts{};
    for (int i = 0; i < kQueryTexts; ++i)
        texts[i] = storage[i].data();

    EngineLibrary& engine = m_services.engine;
    int stage = query[14].toInt();
    std::int32_t answer = engine.EinzelAbfrage(kQueryTexts, texts.data());
    for (int again = 0; answer >= QUINTORDLL_KEEP_ALL_MIN; ++again) {
        if (again == kMaxRequeries)
            return;  // no sense in the answers: nothing to do
        storage[14] = std::to_string(++stage);
        texts[14] = storage[14].data();
        answer = engine.EinzelAbfrage(kQueryTexts, texts.data());
    }

    if (stage >= 3) {
        if (answer < 1 || answer > kCategoryCount)
            return;
        const Category category = kAllCategories[answer - 1];
        if (isFree(category))  // never overwrite a filled category, whatever the library says
            categoryClick(category, nullptr);
        return;
    }
    gatherDice();
    for (; answer > 0; answer /= 10) {
        const int face = answer % 10;
        for (int slot = 1; slot <= m_services.rules.DiceCount; ++slot)
            if (die(slot).InCup() && die(slot).value == face) {
                die(slot).ToTable();
                break;
            }
    }
}

bool TForm1::expectedValueEngineReady()
{
    if (m_services.engine.tableLoaded())
        return true;
    // Asked once a game: a declined or failed table must not stop the game or
    // bring up a box at every move; Pi mal Daumen plays in its place.
    if (m_expectedValueEngineFailed)
        return false;
    m_expectedValueEngineFailed = !PrepareRestgewinn();
    return !m_expectedValueEngineFailed;
}

void TForm1::ButtonBerechneClick(QObject* Sender)
{
    if (RollsThisTurn == 0)
        return;
    if (ButtonWuerfeln->isEnabled())
        ButtonWuerfeln->setFocus();
    if (ComboBoxComputername->currentIndex() == 1 && m_services.rules.DiceCount != 5) {
        m_services.messages.showMessage(boxParent(), tr("Die Erwartungswertmaximierungsengine ist nur für 5 Würfel "
                                                 "ausgelegt. Pi mal Daumen Engine wird ersatzweise benutzt."));
        ComboBoxComputername->setCurrentIndex(0);
    }
    const int turn = TurnsPlayed;
    if (ComboBoxComputername->currentIndex() == 0) {
        BerechnePiMalDaumen(Sender);
    } else if (expectedValueEngineReady()) {
        AskExpectedValueEngine();
    } else {
        BerechnePiMalDaumen(Sender);
    }
    // An entry announces itself; dice kept are told here.
    if (TurnsPlayed == turn && RollsThisTurn > 0)
        announce(playedByPerson() ? tr("Vorschlag: behalten %1").arg(keptDiceWords())
                                  : tr("%1 behält %2.").arg(PlayerName(), keptDiceWords()));
}
