// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
//
// Ends through exit() while the advisor's engine builds the table of six
// dice and ten throws, as the game ends when its X server goes away: no
// destructor of the engine runs then. Argument: the engine library.
//
// The exit handler registered first runs last, after the static
// destructors; a build thread still running then works in freed memory.
// It ends the process with status 3 when it finds one, so the fault shows
// without a sanitizer. Status 2: the build never started within the time
// limit.
#include "advisor/AdvisorEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

int g_threadsBefore = 0;

int threads()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

void lastAtExit()
{
    if (threads() > g_threadsBefore) {
        std::fputs("a build thread outlived the static destructors\n", stderr);
        std::_Exit(3);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    std::atexit(lastAtExit);
    QCoreApplication application(argc, argv);
    if (argc != 2)
        return 2;
    g_threadsBefore = threads();
    // Both live as the game's do: exit() never destroys them.
    auto* module = new EngineModule;
    module->path = QString::fromLocal8Bit(argv[1]);
    auto* engine = new AdvisorEngine(*module);
    QObject::connect(engine, &AdvisorEngine::progressChanged, [] { std::exit(0); });
    QTimer::singleShot(120000, [] { std::_Exit(2); });
    const QuintorRules rules{6, 10, 63, 35, 1};
    if (engine->request(rules) || engine->state() != AdvisorEngine::State::Preparing)
        return 2;
    return QCoreApplication::exec();
}
