// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
//
// Not a fuzzer: a caller of the engine library that ends through exit()
// while QuintorPrepare builds six dice and ten throws on a thread of its
// own, a build it never cancels. Under AddressSanitizer any use of memory
// the static destructors freed shows for certain: an exit handler
// registered first runs last and lets the build go on for a while after
// them. The run happens in a child process; the parent checks that it
// ended with status 0 and left no file in FOLDER.
//
// Usage: engine_exit_during_build FOLDER
#include "QuintorAdvisor.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

std::atomic<bool> g_started{false};

void lingerAfterTheDestructors()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
}

void onProgress(void*, double)
{
    g_started = true;
}

[[noreturn]] void buildAndExit()
{
    std::atexit(lingerAfterTheDestructors);
    std::thread([] {
        const QuintorRules rules{6, 10, 63, 35, 1};
        (void)QuintorPrepare(&rules, onProgress, nullptr, nullptr);
    }).detach();
    for (int waited = 0; !g_started; ++waited) {
        if (waited > 120000)
            std::_Exit(2);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::exit(0);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 2)
        return 2;
    const std::filesystem::path folder = argv[1];
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    ::setenv("QUINTOR_RESTGEWINN", (folder / "restgewinn.bin").c_str(), 1);

    const pid_t child = ::fork();
    if (child < 0)
        return 2;
    if (child == 0)
        buildAndExit();
    int status = 0;
    for (int waited = 0; ::waitpid(child, &status, WNOHANG) != child; ++waited) {
        if (waited > 240000) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            std::fputs("the run never ended\n", stderr);
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "the run ended with status %d\n", status);
        return 1;
    }
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::fprintf(stderr, "left behind: %s\n", entry.path().c_str());
        return 1;
    }
    return 0;
}
