// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "app/AppContext.h"

#include "advisor/AdvisorPanel.h"
#include "advisor/Advisors.h"
#include "board/MainForm1.h"
#include "computer/DlgDemo.h"
#include "computer/MainForm2.h"
#include "game/Strategy.h"
#include "game/Table.h"
#include "highscore/DlgEnterName.h"
#include "highscore/FormHighscore.h"
#include "info/About.h"
#include "keep/GameKeeper.h"
#include "platform/EngineLibrary.h"
#include "platform/EngineModule.h"
#include "platform/FileTargets.h"
#include "platform/HilfsFkt.h"
#include "platform/MessageService.h"
#include "platform/Settings.h"
#include "platform/TextFieldKeys.h"
#include "platform/WidgetsRow.h"
#include "setup/DlgOptions.h"
#include "setup/OptionsCommand.h"
#include "stats/GameRecorder.h"
#include "stats/StatisticsService.h"
#include "stats/StatisticsWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>

AppContext::AppContext(MessageService& messages, ShellService& shell)
    : messages(messages)
    , shell(shell)
    , library(std::make_unique<EngineModule>())
    , engine(std::make_unique<EngineLibrary>(*library, messages))
{
    // Before the run writes anything: settings, highscores, help pages and
    // the engine's tables all fail cleanly past the limit.
    treatFileSizeLimitAsFullDisk();
}

AppContext::~AppContext()
{
    // Before Form1, its parent.
    m_statistikWindow.reset();
    // The row window hands the boards back before they end.
    m_row.reset();
    // Form2 first: it refers to Form1 until its end.
    m_form2.reset();
    m_form1.reset();
}

void AppContext::start()
{
    m_textFieldKeys = std::make_unique<TextFieldKeys>();
    qApp->installEventFilter(m_textFieldKeys.get());

    // What the main board's creation begins with: a seed for the run, the
    // settings file read once, the start rules.
    random = DiceRandom();
    SettingsFile = openSettings(SettingsFileName());
    GameRules = TGameRules();

    // The highscore windows before the boards, which offer their results to
    // the list; the name dialog before the list, which asks it.
    m_enterNameForm = std::make_unique<TEnterNameForm>(messages);
    EnterNameForm = m_enterNameForm.get();
    m_highForm = std::make_unique<THighForm>(messages, *EnterNameForm, PlaceholderPoints);
    HighForm = m_highForm.get();
    HighForm->FormCreate(nullptr);
    // Whatever the run ends with (the close box among them), the results
    // still on their way to the file get there first.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, HighForm, [this] { keepHighscores(); });

    // The table seats one player for each board: the main board's and the
    // second board's, away until a mode of two boards seats it.
    table = std::make_unique<Table>(GameRules);
    table->followRules(&GameRules);
    table->seatPlayers({SeatPlayer{}, SeatPlayer{SeatKind::Person, QString(), 0, true}}, random);
    m_piMalDaumen = std::make_unique<PiMalDaumenStrategy>();
    // A computer's choice comes from its board's engine, made ready there.
    table->setStrategies(m_piMalDaumen.get(), [this](int seat) { return BoardList.at(std::size_t(seat))->chosenStrategy(); });
    // Before the boards: it takes each entry's turn before they show it.
    m_statistics = std::make_unique<StatisticsService>(JoinPath(DataDir(), QStringLiteral("statistik.sqlite")));
    statistics = m_statistics.get();
    m_recorder = std::make_unique<GameRecorder>(*statistics, GameRules, *table, *HighForm, messages);
    recorder = m_recorder.get();
    const BoardServices services{GameRules, random, messages, shell, *SettingsFile, *engine, *HighForm, *table, BoardList};
    m_form1 = std::make_unique<TForm1>(services);
    Form1 = m_form1.get();
    Form1->MainFormCreate(nullptr);

    m_formDemo = std::make_unique<TFormDemo>(messages, *Form1, *HighForm, random);
    FormDemo = m_formDemo.get();
    FormDemo->FormCreate(nullptr);
    m_aboutBox = std::make_unique<TAboutBox>(shell, messages);
    AboutBox = m_aboutBox.get();
    m_inputsDlg = std::make_unique<TInputsDlg>(messages);
    InputsDlg = m_inputsDlg.get();
    InputsDlg->FormCreate(nullptr);

    m_form2 = std::make_unique<TForm2>(services);
    Form2 = m_form2.get();
    Form2->FormCreate(nullptr);

    // Only the main window ends the run when it closes.
    for (QWidget* window : std::initializer_list<QWidget*>{FormDemo, AboutBox, InputsDlg, HighForm, EnterNameForm, Form2})
        window->setAttribute(Qt::WA_QuitOnClose, false);

    m_options = std::make_unique<OptionsCommand>(*InputsDlg, GameRules, BoardList);
    connectBoards();

    // After the boards, which follow the table first: the advisor's news
    // comes after theirs.
    std::vector<AdvisorHost> hosts;
    for (TForm1* board : BoardList)
        hosts.push_back({board, board->ActionRatgeber1, board->MenuExtras,
                         [board](const QString& text) { board->announce(text); }});
    m_advisors = std::make_unique<Advisors>(GameRules, *table, hosts, *library);
    advisor = m_advisors.get();
    // A fill goes on in the board after its news (the turn handed over, the
    // game's end offered to the list): the advisor's news of it comes in
    // between, as the board tells it.
    for (TForm1* board : BoardList)
        QObject::connect(board, &TForm1::categoryEntered, advisor->panel(board->seat()), &AdvisorPanel::entryTold);
    keepTheGame();
    keepStatistics();

    // Where the desktop places the windows itself, the boards share one.
    if (!windowsPlacedByProgram()) {
        m_row = std::make_unique<BoardRowWindow>();
        for (TForm1* board : BoardList)
            m_row->host(board);
    }
    Form1->show();
    if (m_row)
        m_row->show();
}

void AppContext::keepTheGame()
{
    KeptViews views;
    views.main = Form1;
    views.window = [this](int seat) -> QWidget* { return BoardList.at(std::size_t(seat)); };
    views.save = [this](int seat, SavedBoard& state) { BoardList.at(std::size_t(seat))->saveView(state); };
    views.applyMode = [this](const SavedGame& game) {
        for (std::size_t i = 0; i < BoardList.size() && i < game.boards.size(); ++i)
            BoardList[i]->applyRules(game.boards[i].engine);
        switch (game.rules.mode()) {
        case GameMode::OnePlayer: Form1->ToolButtonSpieler1Click(nullptr); break;
        case GameMode::AgainstComputer: Form1->ToolButtonSpielerComputerClick(nullptr); break;
        case GameMode::TwoPlayers: Form1->ToolButtonSpieler2Click(nullptr); break;
        case GameMode::Demo: break;  // opened once the seats are back, where the game stands
        }
    };
    views.restore = [this](int seat, const SavedBoard& state) { BoardList.at(std::size_t(seat))->restoreState(state); };
    views.openDemo = [this] { Form1->ToolButtonDemoClick(nullptr); };
    views.closing = [this] { Form1->offerBeforeClosing(); };
    m_keeper = std::make_unique<GameKeeper>(GameRules, *table, std::move(views), messages);
    keeper = m_keeper.get();
    // The advisor's record of the game belongs to it.
    keeper->setExtra([this] { return advisor->saveState(); },
                     [this](const QJsonObject& state) { return state.isEmpty() || advisor->restoreState(state); });
    if (!keeper->claim())
        Form1->StatusBar->showMessage(QCoreApplication::translate(
            "AppContext", "Ein anderes Quintor bewahrt gerade sein Spiel auf; dieses Spiel wird nicht gesichert."));
    // What the table does not tell: what the boards apply, and the fields
    // that name their players.
    for (TForm1* board : BoardList) {
        for (auto shown : {&TForm1::rulesApplied, &TForm1::modeApplied})
            QObject::connect(board, shown, keeper, &GameKeeper::viewChanged);
        QObject::connect(board->EditName, &QLineEdit::textChanged, keeper, &GameKeeper::viewChanged);
        QObject::connect(board->ComboBoxComputername, &QComboBox::currentIndexChanged, keeper, &GameKeeper::viewChanged);
    }
    // Offered once the start's mode is set and the board is on the screen.
    QObject::connect(Form1, &TForm1::firstActivated, keeper, &GameKeeper::offerResume, Qt::QueuedConnection);
    // The last window closed: what is left of the game is kept.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, keeper, &GameKeeper::saveNow);
}

void AppContext::keepStatistics()
{
    // The game goes on without a store: its games stay pending. Whatever
    // the start found (a damaged file put aside, no store to be had) is told
    // once the board is on the screen, and once a run.
    QObject::connect(Form1, &TForm1::firstActivated, Form1, [this] { m_boardShown = true; });
    QObject::connect(statistics, &StatisticsService::started, recorder, [this](const QString& problem) {
        if (problem.isEmpty())
            return;
        recorder->problemTold();
        const auto tell = [this, problem] { messages.showMessage(Form1, problem, MessageService::Icon::Error); };
        if (m_boardShown)
            tell();
        else
            QObject::connect(Form1, &TForm1::firstActivated, Form1, tell,
                             Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    });
    statistics->start();
    recorder->setRating([this](int seat) -> std::optional<std::pair<int, double>> {
        const TForm1* board = BoardList.at(std::size_t(seat));
        const AdvisorPanel* panel = advisor->panel(seat);
        if (!panel || !panel->active() || !board->playedByPerson())
            return std::nullopt;
        return std::pair<int, double>(int(panel->book().decisions().size()), panel->book().totalCost());
    });
    recorder->setWindow([this](int seat) -> QWidget* { return BoardList.at(std::size_t(seat)); });
    for (TForm1* board : BoardList) {
        // The board's end of the game comes once its advisor has rated the
        // last entry, and before the board offers the result.
        QObject::connect(board, &TForm1::gameEnded, recorder, [this, board] { recorder->gameEnded(board->seat()); });
        // After the highscore list, connected first, has taken the result.
        QObject::connect(board, &TForm1::resultReady, recorder, [this, board] { recorder->resultTaken(board->seat()); });
    }
    // Games the store could not take yet get a last try as the run ends.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, recorder, &GameRecorder::runEnds);

    m_statistikWindow = std::make_unique<StatisticsWindow>(*statistics, messages, Form1);
    StatistikWindow = m_statistikWindow.get();
    StatistikWindow->setPerfectMean([this](const RuleSet& rules) { return advisor->perfectMean(rules); });
    for (TForm1* board : BoardList)
        QObject::connect(board, &TForm1::statisticsRequested, board, [this](TForm1* from) { showStatistics(*from); });
    // An open window follows the games as they end.
    QObject::connect(recorder, &GameRecorder::recorded, StatistikWindow, [this] {
        if (StatistikWindow->isVisible())
            StatistikWindow->refresh();
    });
}

void AppContext::showStatistics(const TForm1& board)
{
    StatistikWindow->showFor(board.PlayerName(), RuleSet::of(GameRules));
    StatistikWindow->show();
    StatistikWindow->raise();
    StatistikWindow->activateWindow();
}

void AppContext::keepHighscores()
{
    // No box: the run is ending and nobody may be there to answer it.
    if (HighForm && !HighForm->waitForWrites())
        qWarning("Die Bestenliste konnte nicht gespeichert werden: %s", qPrintable(HighForm->HighscoreFileName));
}

void AppContext::keepEverything()
{
    keepHighscores();
    if (keeper)
        keeper->saveNow();
    if (statistics)
        statistics->flush(std::chrono::milliseconds(500));
    // What the statistics cannot keep is told at the end, but not in a box.
    if (recorder)
        recorder->endQuietly();
    for (TForm1* board : BoardList)
        board->storeSettings();
    // No box: the session is ending and would wait for it.
    if (!saveSettings(*SettingsFile, SettingsFileName()))
        qWarning("Die Einstellungen konnten nicht gespeichert werden: %s", qPrintable(SettingsFileName()));
}

void AppContext::connectBoards()
{
    // Direct: each runs inside the board's handler, as a call would.
    for (TForm1* board : BoardList) {
        // Every finished game offers its total to the list, at once.
        QObject::connect(board, &TForm1::resultReady, HighForm, &THighForm::offerResult, Qt::DirectConnection);
        QObject::connect(board, &TForm1::optionsRequested, board, [this](TForm1* from) { m_options->run(*from); },
                         Qt::DirectConnection);
        // Shown modally: the demo runs until its dialog closes.
        QObject::connect(board, &TForm1::demoRequested, board, [this] { messages.showModal(FormDemo); },
                         Qt::DirectConnection);
        QObject::connect(board, &TForm1::aboutRequested, board, [this] { messages.showModal(AboutBox); },
                         Qt::DirectConnection);
    }
}
