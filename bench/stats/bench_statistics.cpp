// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
//
// Years of play: a database of 1,000,000 games of one player (or as many as
// the first argument says), how long the statistics window takes to open on
// it, the memory it takes, and what a game's end costs the GUI thread while
// the window is open.
#include "platform/MessageService.h"
#include "stats/StatisticsService.h"
#include "stats/StatisticsStore.h"
#include "stats/StatisticsWindow.h"

#include <QApplication>
#include <QChartView>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QEventLoop>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kGames = 1000000;

class SilentMessages final : public MessageService {
public:
    void showMessage(QWidget*, const QString& text, Icon) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    Answer confirm(QWidget*, const QString&, std::optional<QPoint>) override { return Answer::No; }
    int showModal(QDialog*) override { return 0; }
};

FinishedGame generatedGame(std::mt19937& random, int i)
{
    std::uniform_int_distribution<int> points(0, 30);
    FinishedGame game;
    game.playedAt = 1700000000 + std::int64_t(i) * 3600;
    game.name = "Anna";
    for (int c = 0; c < 13; ++c) {
        game.points[std::size_t(c)] = points(random);
        game.turns[std::size_t(c)] = c + 1;
        game.total += game.points[std::size_t(c)];
    }
    game.bonus = game.total > 200 ? 35 : 0;
    game.total += game.bonus;
    game.ratedDecisions = i % 2 == 0 ? 30 : 0;
    game.ratedCost = game.ratedDecisions > 0 ? (i % 40) / 2.0 : 0.0;
    return game;
}

// Resident memory of the process, in MiB.
double residentMiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').constFirst().toDouble() / 1024.0;
    return 0;
}

// CPU time of the calling thread, in ms: what the GUI thread itself spends.
double threadMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Asks, then runs the event loop until the window shows the answer.
template <class F> void untilShown(StatisticsWindow& window, F ask)
{
    QEventLoop loop;
    QObject::connect(&window, &StatisticsWindow::shown, &loop, &QEventLoop::quit);
    ask();
    loop.exec();
}

struct Figures {
    double start = 0;       // the run's start: the file opened and checked, off the GUI thread
    double open = 0;        // from the window's question to its answer on the screen
    double openGui = 0;     // of that, on the GUI thread
    double memory = 0;      // resident, MiB, with the window open
    double gameEnd = 0;     // a game's end with the window open, to the new figures shown
    double gameEndGui = 0;  // of that, on the GUI thread
    double close = 0;
};

Figures openWindowOn(const QString& path, MessageService& messages)
{
    Figures f;
    QElapsedTimer timer;
    timer.start();
    double gui = threadMs();
    auto service = std::make_unique<StatisticsService>(path);
    service->start();
    service->waitIdle();
    f.start = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    gui = threadMs();
    auto window = std::make_unique<StatisticsWindow>(*service, messages);
    untilShown(*window, [&] {
        window->showFor(QStringLiteral("Anna"), RuleSet{});
        window->show();
    });
    (void)window->grab();  // drawn, charts and all
    f.open = double(timer.nsecsElapsed()) / 1e6;
    f.openGui = threadMs() - gui;
    f.memory = residentMiB();

    std::mt19937 random(7);
    timer.restart();
    gui = threadMs();
    untilShown(*window, [&] {
        service->record(generatedGame(random, 2000000), {});
        window->refresh();  // as the app does at every game's end
    });
    (void)window->grab();
    f.gameEnd = double(timer.nsecsElapsed()) / 1e6;
    f.gameEndGui = threadMs() - gui;

    timer.restart();
    window->close();
    window.reset();
    service.reset();
    f.close = double(timer.nsecsElapsed()) / 1e6;
    return f;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int games = argc > 1 ? std::max(1, std::atoi(argv[1])) : kGames;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("statistik.sqlite"));
    const QString empty = folder.filePath(QStringLiteral("leer.sqlite"));
    SilentMessages messages;
    // The empty game's window first: the memory to compare with.
    const Figures none = openWindowOn(empty, messages);
    {
        StatisticsStore store(path);
        if (!store.open())
            return std::fprintf(stderr, "%s\n", qPrintable(store.problem())), 1;
        std::mt19937 random(2026);
        QElapsedTimer filling;
        filling.start();
        std::vector<FinishedGame> batch;
        for (int i = 0; i < games; ++i) {
            batch.push_back(generatedGame(random, i));
            if (batch.size() == 10000 || i + 1 == games) {
                if (!store.addAll(batch))
                    return std::fprintf(stderr, "%s\n", qPrintable(store.problem())), 1;
                batch.clear();
            }
        }
        std::printf("writing %d games in batches of 10,000: %.0f ms, file %.0f MB\n", games, double(filling.elapsed()),
                    double(QFileInfo(path).size()) / 1e6);
    }
    {
        // One game at a time, as the game writes them: kept beside the file
        // first, then in its own transaction.
        StatisticsStore store(path);
        store.open();
        std::mt19937 random(1);
        QElapsedTimer one;
        one.start();
        for (int i = 0; i < 20; ++i)
            store.add(generatedGame(random, games + i));
        std::printf("one game's write at the end of a game (kept beside, then in the file): median of 20 %.1f ms\n",
                    double(one.elapsed()) / 20.0);
    }

    const Figures f = openWindowOn(path, messages);
    std::printf("the run's start on %d games (file opened and checked, on the statistics thread): %.0f ms\n", games,
                f.start);
    std::printf("statistics window on %d games: open %.0f ms (target < 500), of it %.0f ms on the GUI thread\n",
                games, f.open, f.openGui);
    std::printf("  memory with the window open: %.0f MiB, %.0f MiB above the empty game's %.0f MiB (target < 100)\n",
                f.memory, f.memory - none.memory, none.memory);
    std::printf("  a game's end with the window open: %.0f ms to the new figures, %.1f ms of it on the GUI thread"
                " (target < 50)\n",
                f.gameEnd, f.gameEndGui);
    std::printf("  closing the window and the store: %.0f ms\n", f.close);
    std::printf("  the same, empty: open %.0f ms, a game's end %.1f ms on the GUI thread, close %.0f ms\n", none.open,
                none.gameEndGui, none.close);
    return 0;
}
