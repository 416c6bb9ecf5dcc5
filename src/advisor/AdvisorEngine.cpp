// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "advisor/AdvisorEngine.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <thread>

struct AdvisorEngine::Job {
    AdvisorEngine* engine = nullptr;
    QuintorRules rules{};
    // The library reads the flag with atomic loads on the build's thread
    // while this thread sets it: a plain int32_t for the C interface,
    // touched here only through atomic_ref.
    alignas(std::atomic_ref<int32_t>::required_alignment) int32_t cancel = 0;
    std::thread thread;

    void stop() { std::atomic_ref<int32_t>(cancel).store(1, std::memory_order_release); }
    [[nodiscard]] bool stopped() { return std::atomic_ref<int32_t>(cancel).load(std::memory_order_acquire) != 0; }
};

bool operator==(const QuintorRules& a, const QuintorRules& b)
{
    return a.dice_count == b.dice_count && a.rolls_per_turn == b.rolls_per_turn
        && a.bonus_threshold == b.bonus_threshold && a.bonus_points == b.bonus_points
        && (a.five_equal_is_full_house != 0) == (b.five_equal_is_full_house != 0);
}

namespace {

// The engines alive. A run that ends through exit() (Qt's X11 platform
// plugin calls it when the display goes away, at a logout too) destroys no
// engine, yet its builds must end before the static destructors free what
// they work in. Never destroyed themselves: they are used at exit.
std::mutex& enginesLock()
{
    static auto* const lock = new std::mutex;
    return *lock;
}

std::vector<AdvisorEngine*>& engines()
{
    static auto* const all = new std::vector<AdvisorEngine*>;
    return *all;
}

} // namespace

AdvisorEngine::AdvisorEngine(EngineModule& module, QObject* parent)
    : QObject(parent)
    , library(module)
{
    // Registered by the first engine, at a run's start: the handler runs
    // before the destructors of the statics made before it, Qt's among them.
    [[maybe_unused]] static const bool atExit = std::atexit(&AdvisorEngine::stopEveryBuild) == 0
        && std::at_quick_exit(&AdvisorEngine::stopEveryBuild) == 0;
    const std::lock_guard lock(enginesLock());
    engines().push_back(this);
}

AdvisorEngine::~AdvisorEngine()
{
    {
        const std::lock_guard lock(enginesLock());
        std::erase(engines(), this);
    }
    stopBuilds();
}

void AdvisorEngine::stopEveryBuild()
{
    const std::lock_guard lock(enginesLock());
    for (AdvisorEngine* engine : engines())
        engine->stopBuilds();
}

void AdvisorEngine::stopBuilds()
{
    if (m_job)
        m_cancelled.push_back(std::move(m_job));
    for (auto& job : m_cancelled)
        job->stop();
    for (auto& job : m_cancelled)
        if (job->thread.joinable())
            job->thread.join();
}

bool AdvisorEngine::request(const QuintorRules& rules)
{
    if (m_state == State::Ready && m_ready == rules)
        return true;
    if ((m_job || m_state == State::Preparing) && m_wanted == rules)
        return false;
    if (m_state == State::Failed && m_wanted == rules)
        return false;  // the same rules would fail the same way
    m_wanted = rules;
    if (!library.load()) {
        setState(State::Unavailable, library.problem());
        return false;
    }
    if (m_job) {
        m_job->stop();
        m_cancelled.push_back(std::move(m_job));
    }
    // One build at a time: the library holds one table, and a build that
    // ended late would replace the newer one.
    if (m_cancelled.empty())
        start(rules);
    m_progress = 0.0;
    setState(State::Preparing);
    return false;
}

void AdvisorEngine::forget()
{
    if (m_state == State::Ready)
        setState(State::Idle);
}

void AdvisorEngine::start(const QuintorRules& rules)
{
    m_job = std::make_unique<Job>();
    Job* job = m_job.get();
    job->engine = this;
    job->rules = rules;
    const AdvisorLibrary::PrepareFunction prepare = library.prepare();
    job->thread = std::thread([job, prepare] {
        const int32_t result = prepare(&job->rules, &AdvisorEngine::onProgress, job, &job->cancel);
        // Queued to the engine, which outlives every thread it started.
        QMetaObject::invokeMethod(job->engine, [job, result] { job->engine->jobEnded(job, result); },
                                  Qt::QueuedConnection);
    });
}

void AdvisorEngine::onProgress(void* user, double fraction)
{
    auto* job = static_cast<Job*>(user);
    QMetaObject::invokeMethod(job->engine, [job, fraction] { job->engine->reportProgress(job, fraction); },
                              Qt::QueuedConnection);
}

void AdvisorEngine::reportProgress(Job* job, double fraction)
{
    if (job != m_job.get() || m_state != State::Preparing)
        return;
    m_progress = fraction;
    emit progressChanged(fraction);
}

void AdvisorEngine::jobEnded(Job* job, int32_t result)
{
    std::unique_ptr<Job> ended;
    if (job == m_job.get()) {
        ended = std::move(m_job);
    } else {
        const auto it = std::find_if(m_cancelled.begin(), m_cancelled.end(),
                                     [job](const auto& j) { return j.get() == job; });
        if (it == m_cancelled.end())
            return;
        ended = std::move(*it);
        m_cancelled.erase(it);
    }
    ended->thread.join();  // it has posted this and is about to end

    if (ended->stopped()) {
        if (m_cancelled.empty() && !m_job && m_state == State::Preparing)
            start(m_wanted);
        return;
    }
    switch (result) {
    case QUINTOR_OK:
        m_ready = ended->rules;
        m_progress = 1.0;
        setState(State::Ready);
        break;
    case QUINTOR_ERROR_MEMORY:
        setState(State::Failed, tr("Für die Tabelle dieser Regeln reicht der Speicher nicht."));
        break;
    case QUINTOR_ERROR_RULES:
        setState(State::Failed, tr("Diese Regeln kann der Ratgeber nicht bewerten."));
        break;
    default:
        setState(State::Failed,
                 tr("Die Tabelle dieser Regeln ließ sich nicht vorbereiten (Fehler %1).").arg(result));
        break;
    }
}

void AdvisorEngine::setState(State state, const QString& problem)
{
    if (state == m_state && problem == m_problem)
        return;
    m_state = state;
    m_problem = problem;
    emit stateChanged();
}

int32_t AdvisorEngine::choices(const QuintorRules& rules, const int32_t* sheet, int32_t rollsLeft,
                               const int32_t* dice, int32_t diceCount, QuintorChoice* out, int32_t capacity) const
{
    if (!library.loaded())
        return QUINTOR_ERROR_NOT_PREPARED;
    return library.choices()(&rules, sheet, rollsLeft, dice, diceCount, out, capacity, nullptr);
}

int32_t AdvisorEngine::turnValue(const QuintorRules& rules, const int32_t* sheet, double* value) const
{
    if (!library.loaded())
        return QUINTOR_ERROR_NOT_PREPARED;
    return library.turnValue()(&rules, sheet, value);
}

std::optional<double> AdvisorEngine::perfectMean(const QuintorRules& rules)
{
    std::array<int32_t, QUINTOR_CATEGORIES> empty{};
    empty.fill(-1);
    double mean = 0.0;
    if (request(rules) && turnValue(rules, empty.data(), &mean) == QUINTOR_OK)
        return mean;
    return std::nullopt;
}
