// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include "core/HighscoreRecord.h"

#include <QDialog>

#include <memory>
#include <optional>

class HighscoreWriter;
class MessageService;
class QLabel;
class TEnterNameForm;

// The ten best results, kept in highscore.dat in the data folder. The file is
// read once, when the window is created at start-up; from then on the list
// in memory is the master copy, and every change rewrites the whole file.
// Places 10 to 255 of the file are carried along untouched.
//
// InsertScore offers a finished game's total: when it gets in, the name
// dialog asks for the name (unless Tag is 1, a result of the demo) and the
// window shows the list modally. The list in memory changes at once; the
// file is written by a HighscoreWriter on a thread of its own, which puts
// each change into the list as the file holds it then, under the file's
// lock, so a second copy's results are not lost, and tries a failed write
// again later. A failure is told once, when it is known.
//
// The result goes to the writer before the dialog asks, under the name
// proposed, and is renamed afterwards when the name changed: a run that
// ends while the dialog is open keeps it once the writer has written it.
// Ended through exit() (a logout, the display gone), the run saves it
// under the name in the field at that moment.
class THighForm : public QDialog {
    Q_OBJECT
public:
    // The name dialog asks for the name of a new result; an empty place of
    // the list shows `placeholderPoints`.
    THighForm(MessageService& messages, TEnterNameForm& nameDialog, int placeholderPoints, QWidget* parent = nullptr);
    ~THighForm() override;

    void FormCreate(QObject* Sender);
    void FormShow(QObject* Sender);
    void FormKeyPress(QObject* Sender, QChar Key);
    void LoeschenClick(QObject* Sender);

    [[nodiscard]] bool IsHighscore(int points) const;
    // A finished game's result: the name is proposed to the player, or taken
    // as it is for a result that nobody is asked about (the demo's, the
    // computer's).
    void offerResult(int points, const QString& name, bool unasked);
    // Whether the result last offered got a place in the list.
    [[nodiscard]] bool lastOfferPlaced() const { return m_lastOfferPlaced; }
    // The name the result last offered goes by: the one typed in the name
    // dialog, or the proposal when nobody was asked.
    [[nodiscard]] QString lastOfferName() const { return m_lastOfferName; }
    void InsertScore(int points);
    // The whole list as it stands replaces the file's; a failure is told
    // to the player once and keeps the old file byte for byte.
    void SaveHighscore();
    // Blocks until every change is in the file, or a last try failed (a
    // lock waited for at most its timeout), and shows the list as the file
    // holds it then: for the end of a run. False when something is left
    // unwritten; it is not told here.
    bool waitForWrites();

    QLabel* LblNr = nullptr;
    QLabel* LblName = nullptr;

    // One empty, focusable label over each drawn row, named for a screen
    // reader ("Platz 1: 312 Punkte, Anna", "Platz 7: frei"). Their names
    // follow every change of the list at once; the columns change when the
    // window is next shown.
    [[nodiscard]] const QList<QLabel*>& rowLabels() const { return m_rows; }

    THighscoreList Entries;
    int LastShownIndex = 9;
    QString HighscoreFileName;
    int Tag = 0;  // 1 while a result is offered that asks nobody: the demo's, the computer's

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Where a new result went in the list, and in the file's: set by the
    // writer, -1 while the file's list had no room for it.
    struct Placed {
        int place = -1;
        std::shared_ptr<int> inFile;
    };
    // A result saved under its proposed name while the dialog asks for one.
    struct Asking {
        THighscoreEntry entry;
        Placed placed;
    };

    void buildControls();
    void placeLabels();
    void describeRows();
    void clearEntries();
    void writesTried();
    void reportFailedSave();
    [[nodiscard]] THighscoreEntry dialogEntry(int points) const;
    Placed putIntoList(const THighscoreEntry& entry);
    void askName(const THighscoreEntry& proposed, Placed placed);
    // The asked result under the name in the field.
    void takeAskedName();
    static void takeAskedNameAtExit();

    MessageService& m_messages;
    TEnterNameForm& m_nameDialog;
    const int m_placeholderPoints;
    std::optional<Asking> m_asking;
    bool m_lastOfferPlaced = false;
    QString m_lastOfferName;
    QList<QLabel*> m_rows;
    std::unique_ptr<HighscoreWriter> m_writer;
    bool m_failureTold = false;  // since the last write that succeeded
};
