// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "keep/GameKeeper.h"

#include "game/Table.h"
#include "keep/SavedGameJson.h"
#include "platform/BackgroundWriter.h"
#include "platform/FileTargets.h"
#include "platform/HilfsFkt.h"
#include "platform/MessageService.h"
#include "platform/WidgetsRow.h"

#include <QApplication>

#include <algorithm>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <QScopeGuard>

namespace {

// Far more than any game writes: a larger file is not one of ours.
constexpr qint64 kMaxFileSize = 4 * 1024 * 1024;

// Run by the writer's thread. The lock keeps out another copy of the game
// writing at the same moment; the file is replaced whole or not at all.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    if (!isFileTarget(path))
        return false;
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(saveLockTimeout()))
        return false;
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

// A kept game that cannot be removed is offered again at the next start,
// where "Nein" removes it: no message, no second try.
bool removeFile(const QString& path)
{
    const QFileInfo info(path);
    QLockFile lock(path + QStringLiteral(".lock"));
    if (info.exists() && isRegularFile(path) && lock.tryLock(saveLockTimeout()))
        QFile::remove(path);
    return true;
}

} // namespace

QString GameKeeper::fileName()
{
    return JoinPath(DataDir(), QStringLiteral("spielstand.json"));
}

GameKeeper::GameKeeper(TGameRules& rules, const Table& table, KeptViews views, MessageService& messages,
                       QString path)
    : m_rules(rules)
    , m_table(table)
    , m_views(std::move(views))
    , m_messages(messages)
    , m_path(std::move(path))
    , m_writer(std::make_unique<BackgroundWriter>())
{
    // The steps of one turn of the event loop are saved once, after them.
    m_pending.setSingleShot(true);
    m_pending.setInterval(0);
    connect(&m_pending, &QTimer::timeout, this, &GameKeeper::save);
    connect(m_writer.get(), &BackgroundWriter::tried, this, &GameKeeper::writeTried);
    connect(&table, &Table::seatChanged, this, &GameKeeper::scheduleSave);
    connect(&table, &Table::rulesChanged, this, &GameKeeper::scheduleSave);
    // The close box ends the run: the game as it stands is kept.
    m_views.main->installEventFilter(this);
}

GameKeeper::~GameKeeper() = default;

void GameKeeper::setExtra(std::function<QJsonObject()> save, std::function<bool(const QJsonObject&)> restore)
{
    m_saveExtra = std::move(save);
    m_restoreExtra = std::move(restore);
}

bool GameKeeper::claim()
{
    // Held for the whole run; a copy that ended without letting go (a crash,
    // SIGKILL) leaves a lock whose process is gone, which counts for nothing.
    m_owner = std::make_unique<QLockFile>(m_path + QStringLiteral(".inuse"));
    m_owner->setStaleLockTime(0);
    m_claimed = m_owner->tryLock(0);
    return m_claimed;
}

bool GameKeeper::eventFilter(QObject* watched, QEvent* event)
{
    // Before the board's own close handler, which closes the second board.
    // A close that the board refuses leaves it on the screen: play goes on.
    if (event->type() == QEvent::Close) {
        if (m_views.closing)
            m_views.closing();
        saveNow();
        m_runEnded = true;
        QTimer::singleShot(0, this, [this] { m_runEnded = !m_views.main->isVisible(); });
    } else if (event->type() == QEvent::Show) {
        m_runEnded = false;
    }
    return QObject::eventFilter(watched, event);
}

void GameKeeper::scheduleSave()
{
    if (m_claimed && m_ready && !m_runEnded && !m_pending.isActive())
        m_pending.start();
}

SavedGame GameKeeper::capture() const
{
    SavedGame game;
    m_table.saveInto(game);
    game.rules = m_rules;
    // The seat whose board was active is played on; none: the main board's.
    game.boardToPlay = 0;
    for (int seat = 0; seat < int(game.boards.size()); ++seat) {
        SavedBoard& board = game.boards[std::size_t(seat)];
        // The demo starts anew when asked: its computer's turn is not kept.
        if (m_rules.isDemo()) {
            board.computerTurn = false;
            board.targetTurns = 0;
            board.stepCounter = 0;
        }
        if (m_views.save)
            m_views.save(seat, board);
        if (QApplication::activeWindow() != nullptr && QApplication::activeWindow() == m_views.window(seat))
            game.boardToPlay = seat;
    }
    return game;
}

void GameKeeper::restore(const SavedGame& game)
{
    m_rules = game.rules;
    m_views.applyMode(game);
    const int seats = std::min(m_table.seatCount(), int(game.boards.size()));
    for (int seat = 0; seat < seats; ++seat)
        m_views.restore(seat, game.boards[std::size_t(seat)]);
    // A file may name a seat this run has no board for.
    QWidget* toPlay = m_views.window(std::clamp(game.boardToPlay, 0, std::max(0, seats - 1)));
    activateBoard(toPlay->isVisible() ? toPlay : m_views.main);
    if (game.rules.mode() == GameMode::Demo)
        m_views.openDemo();
}

void GameKeeper::offerResume()
{
    const auto ready = qScopeGuard([this] {
        m_ready = m_claimed;
        m_offerMade = true;
    });
    if (!m_claimed)
        return;
    const QFileInfo info(m_path);
    if (!info.exists() && !info.isSymLink())
        return;
    if (!isRegularFile(m_path) || info.size() > kMaxFileSize)
        return refuse(QStringLiteral("no file of ours"));
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(file.errorString());
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.read(kMaxFileSize), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return refuse(error.errorString());
    QString why;
    const std::optional<SavedGame> game = savedGameFromJson(document.object(), &why);
    if (!game)
        return refuse(why);

    QWidget* main = m_views.main;
    if (m_messages.confirm(main, tr("Das letzte Spiel ist noch nicht beendet. Fortsetzen?"))
        != MessageService::Answer::Yes) {
        remove();
        return;
    }
    // Kept from here on, also while a resumed demo runs in its dialog.
    m_ready = true;
    m_offerMade = true;
    restore(*game);
    if (m_restoreExtra && !m_restoreExtra(document.object().value(QStringLiteral("advisor")).toObject()))
        m_messages.showMessage(main, tr("Die Bewertungen des Ratgebers aus dem gespeicherten Spiel "
                                        "konnten nicht gelesen werden; das Spiel geht ohne sie weiter."));
    emit resumed();
}

void GameKeeper::refuse(const QString& reason)
{
    qWarning("spielstand: %s", qPrintable(reason));
    const QString aside = moveAside();
    m_messages.showMessage(m_views.main,
                           aside.isEmpty()
                               ? tr("Der gespeicherte Spielstand %1 ist beschädigt und wird nicht "
                                    "fortgesetzt; er konnte nicht beiseitegelegt werden.")
                                     .arg(QDir::toNativeSeparators(m_path))
                               : tr("Der gespeicherte Spielstand ist beschädigt und wird nicht "
                                    "fortgesetzt; er liegt jetzt unter %1.")
                                     .arg(QDir::toNativeSeparators(aside)),
                           MessageService::Icon::Error);
}

QString GameKeeper::moveAside()
{
    // An older damaged file stays where it is: the next free name is taken.
    for (int n = 1; n <= 9; ++n) {
        const QString aside = m_path + QStringLiteral(".defekt") + (n == 1 ? QString() : QString::number(n));
        const QFileInfo target(aside);
        if (target.exists() || target.isSymLink())
            continue;
        return QDir().rename(m_path, aside) ? aside : QString();
    }
    return {};
}

void GameKeeper::save()
{
    if (!m_claimed || !m_ready || m_runEnded)
        return;
    m_pending.stop();
    const SavedGame game = capture();
    if (!worthKeeping(game)) {
        remove();
        return;
    }
    QJsonObject json = toJson(game);
    if (m_saveExtra)
        json.insert(QStringLiteral("advisor"), m_saveExtra());
    m_writer->submit([path = m_path, bytes = QJsonDocument(json).toJson(QJsonDocument::Compact)] {
        return writeFile(path, bytes);
    });
}

void GameKeeper::saveNow()
{
    if (!m_claimed || !m_ready || m_runEnded)
        return;
    save();
    writeTried(m_writer->finish());
}

void GameKeeper::writeTried(bool succeeded)
{
    if (succeeded || m_failureTold)
        return;
    m_failureTold = true;
    m_messages.showMessage(m_views.main,
                           tr("Das laufende Spiel konnte nicht gesichert werden: %1")
                               .arg(QDir::toNativeSeparators(m_path)),
                           MessageService::Icon::Error);
}

void GameKeeper::remove()
{
    m_writer->submit([path = m_path] { return removeFile(path); });
}
