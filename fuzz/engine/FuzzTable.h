// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "QuintorDLL.h"
#include "Solver.h"
#include "TableFile.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

// A table file of the fuzzer's own in a temporary folder, removed at exit,
// loaded through ReadRestgewinn. Its numbers are random but valid: with the
// sanitizers, solving the game would take longer than the whole fuzz run,
// and no answer may depend on the numbers being the optimal ones to be legal.
inline const std::string& fuzzTableFile()
{
    static const std::string path = [] {
        static char folder[] = "/tmp/quintor-fuzz-XXXXXX";
        if (!mkdtemp(folder))
            std::abort();
        std::atexit([] { std::filesystem::remove_all(folder); });
        std::string file = std::string(folder) + "/restgewinn.bin";
        setenv(quintor::engine::kTableFileVariable, file.c_str(), 1);

        const quintor::engine::Rules rules;
        quintor::engine::Numbers values(
            quintor::engine::StateSpace(rules.bonusThreshold, rules.diceCount).size());
        std::mt19937_64 random(1);
        std::uniform_real_distribution<double> number(0.0, 250.0);
        for (double& v : values)
            v = number(random);
        const quintor::engine::Table table(rules, std::move(values));
        if (!quintor::engine::writeTableFile(file, table) || ReadRestgewinn() != 0) {
            std::fprintf(stderr, "the fuzz table could not be written and read\n");
            std::abort();
        }
        return file;
    }();
    return path;
}
