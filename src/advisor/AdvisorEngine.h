// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "advisor/AdvisorLibrary.h"

#include <QObject>

#include <optional>

#include <memory>
#include <vector>

// The engine library's advisor for the whole run: it readies the table of
// the rules asked for on a thread of its own, one rule set at a time, and
// answers positions once the table is ready. A request for other rules
// cancels a build still running; the end of the run cancels it too and
// waits only for the build to notice, also when the run ends through exit()
// and no destructor runs. Progress and the end of a build come back to the
// GUI thread as signals. It asks the run's one engine module, which the game
// shares.
class AdvisorEngine : public QObject {
    Q_OBJECT
public:
    enum class State { Idle, Preparing, Ready, Unavailable, Failed };

    explicit AdvisorEngine(EngineModule& module, QObject* parent = nullptr);
    ~AdvisorEngine() override;

    AdvisorLibrary library;

    // True when the table of these rules is ready; otherwise its preparation
    // runs (or starts) and stateChanged follows when it ends.
    bool request(const QuintorRules& rules);
    // The library no longer holds the table it was asked for; the next
    // request prepares it again.
    void forget();

    [[nodiscard]] State state() const { return m_state; }
    // Why there is no table, in plain German; empty while all is well.
    [[nodiscard]] QString problem() const { return m_problem; }
    [[nodiscard]] double progress() const { return m_progress; }

    // The library's answers, or its error code (also when not loaded).
    int32_t choices(const QuintorRules& rules, const int32_t* sheet, int32_t rollsLeft, const int32_t* dice,
                    int32_t diceCount, QuintorChoice* out, int32_t capacity) const;
    int32_t turnValue(const QuintorRules& rules, const int32_t* sheet, double* value) const;
    // What a perfect player scores on average under the rules: the value of
    // the empty sheet, once request() has the table ready.
    [[nodiscard]] std::optional<double> perfectMean(const QuintorRules& rules);

signals:
    void stateChanged();
    void progressChanged(double fraction);

private:
    struct Job;
    // At exit: every engine's builds told to stop, and waited for.
    static void stopEveryBuild();
    void stopBuilds();
    void start(const QuintorRules& rules);
    void jobEnded(Job* job, int32_t result);
    void reportProgress(Job* job, double fraction);
    static void onProgress(void* user, double fraction);
    void setState(State state, const QString& problem = {});

    State m_state = State::Idle;
    QString m_problem;
    double m_progress = 0.0;
    QuintorRules m_ready{};   // valid in State::Ready
    QuintorRules m_wanted{};  // the rules of the last request
    std::unique_ptr<Job> m_job;                      // the build for m_wanted
    std::vector<std::unique_ptr<Job>> m_cancelled;   // builds told to stop, not yet ended
};

[[nodiscard]] bool operator==(const QuintorRules& a, const QuintorRules& b);
