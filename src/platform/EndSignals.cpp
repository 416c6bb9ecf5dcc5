// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "platform/EndSignals.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Carries SIGTERM, SIGINT and SIGHUP from a signal handler into the event loop over a socket pair.
// The handler writes the signal number to end 0, and the notifier on end 1 calls readPipe, which
// emits it. The pair is global because a handler gets no object pointer, and it must be open
// before the handlers are installed.
std::array<int, 2> s_pipe{-1, -1};
constexpr std::array<int, 3> kSignals = {SIGTERM, SIGINT, SIGHUP};

extern "C" void writeToPipe(int signalNumber)
{
    // write may change errno while the interrupted code is about to read it.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // Full pipe: an earlier signal is still unread and ends the game too.
    [[maybe_unused]] const ssize_t written = ::write(s_pipe[0], &byte, 1);
    errno = saved;
}

} // namespace

EndSignals::EndSignals(QObject* parent)
    : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, s_pipe.data()) != 0) {
        qWarning("Signale zum Beenden werden nicht abgefangen: kein Socketpaar");
        return;
    }
    ::fcntl(s_pipe[0], F_SETFL, O_NONBLOCK);
    m_notifier = new QSocketNotifier(s_pipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &EndSignals::readPipe);
    struct sigaction action {};
    action.sa_handler = writeToPipe;
    sigemptyset(&action.sa_mask);
    // Restartable system calls resume after the handler instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    for (int number : kSignals)
        ::sigaction(number, &action, nullptr);
}

EndSignals::~EndSignals()
{
    // Default handling returns before the pair is closed, so the handler can't write to a closed
    // descriptor.
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int number : kSignals)
        ::sigaction(number, &action, nullptr);
    for (int& fd : s_pipe)
        if (fd >= 0) {
            ::close(fd);
            fd = -1;
        }
}

void EndSignals::readPipe()
{
    unsigned char byte = 0;
    if (::read(s_pipe[1], &byte, 1) == 1)
        emit arrived(byte);
}
