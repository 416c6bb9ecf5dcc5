// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "support/TestApp.h"

#include "keep/GameKeeper.h"

#include "board/MainForm1.h"
#include "computer/MainForm2.h"
#include "core/SavedGame.h"
#include "game/Table.h"
#include "platform/HilfsFkt.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <sys/resource.h>

TestApp::TestApp()
{
    Q_ASSERT(home.isValid());
    start();
}

TestApp::TestApp(NotStarted)
{
    Q_ASSERT(home.isValid());
    qputenv("AppData", home.path().toLocal8Bit());
    resetPathCaches();
}

TestApp::~TestApp()
{
    stop();
}

void TestApp::start()
{
    qputenv("AppData", home.path().toLocal8Bit());
    resetPathCaches();
    app = std::make_unique<AppContext>(messages, shell);
    app->start();
    // Program start ends with Form1's first activation, which chooses the mode.
    if (!QTest::qWaitFor([this] { return !app->Form1->firstActivationPending(); }))
        qWarning("Form1 was never activated");
    // Then a kept game is offered back.
    if (!QTest::qWaitFor([this] { return app->keeper->offerMade(); }))
        qWarning("the kept game was never offered");
}

void TestApp::onePlayer()
{
    form1()->ToolButtonSpieler1Click(nullptr);
}

void TestApp::stop()
{
    app.reset();
}

void TestApp::restart()
{
    form1()->close();
    stop();
    start();
}

QString TestApp::dataDir() const
{
    return DataDir();
}

void setRoll(TForm1* board, int turn, int roll, int die, int face)
{
    TRollTable rolls = board->game().rollTable();
    rolls.set(turn, roll, die, face);
    board->table().setRolls(board->seat(), rolls);
}

void stackRoll(TForm1* board, std::initializer_list<int> faces)
{
    TRollTable rolls = board->game().rollTable();
    int slot = 0;
    for (int face : faces)
        rolls.set(board->game().turnsPlayed(), board->game().throwsThisTurn(), slot++, face);
    board->table().setRolls(board->seat(), rolls);
}

void rollWith(TForm1* board, std::initializer_list<int> faces)
{
    stackRoll(board, faces);
    board->ButtonWuerfelnClick(board->ButtonWuerfeln);
}

void changeGame(TForm1* board, const std::function<void(SavedBoard&)>& change)
{
    SavedBoard state;
    board->game().saveInto(state);
    change(state);
    board->table().setGame(board->seat(), SeatGame::restored(board->table().rules(), state));
}

void placeDice(TForm1* board, const QString& places)
{
    changeGame(board, [&](SavedBoard& state) {
        for (int i = 0; i < places.size() && i < 6; ++i)
            state.dice[std::size_t(i)].place = places[i] == QLatin1Char('t') ? DiePlace::Table : DiePlace::Cup;
    });
}

QStringList lowerCategoryCaptions(const TForm1* board)
{
    QStringList captions;
    for (Category c : kAllCategories)
        if (!isUpper(c))
            captions << board->categoryButton(c)->text();
    return captions;
}

QString diceLie(TForm1* board)
{
    QString places;
    for (int slot = 1; slot <= 6; ++slot)
        places += board->die(slot).InCup() ? 'c' : board->die(slot).onTable() ? 't' : '-';
    return places;
}

QList<int> tableFaces(TForm1* board)
{
    QList<int> kept;
    for (int slot = 1; slot <= 5; ++slot)
        if (board->die(slot).onTable())
            kept << board->game().die(slot).face;
    return kept;
}

void setDice(TForm1* board, std::initializer_list<int> faces)
{
    changeGame(board, [&](SavedBoard& state) {
        int slot = 0;
        for (int face : faces)
            state.dice[std::size_t(slot++)].value = face;
        state.rollsThisTurn = std::max(state.rollsThisTurn, 1);
    });
}

void fillAllBut(TForm1* board, std::initializer_list<Category> keepFree)
{
    changeGame(board, [&](SavedBoard& state) {
        for (Category c : kAllCategories) {
            int& entry = state.sheet[std::size_t(index(c))];
            if (std::find(keepFree.begin(), keepFree.end(), c) != keepFree.end() || entry != SavedBoard::kFree)
                continue;
            entry = 0;
            ++state.turnsPlayed;
        }
    });
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

FullDisk::FullDisk(unsigned long long bytes)
{
    signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    m_saved = limit.rlim_cur;
    limit.rlim_cur = bytes;
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        qFatal("cannot limit the file size");
}

FullDisk::~FullDisk()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = m_saved;
    setrlimit(RLIMIT_FSIZE, &limit);
}
