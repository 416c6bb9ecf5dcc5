// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "highscore/FormHighscore.h"

#include "app/AppContext.h"
#include "highscore/DlgEnterName.h"
#include "platform/FileTargets.h"
#include "platform/HilfsFkt.h"
#include "platform/Leftovers.h"
#include "platform/MessageService.h"
#include "platform/Windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QSaveFile>

#include <cstdlib>

namespace {

constexpr QSize DesignedSize(283, 300);

QString unsignedPoints(std::int32_t points)
{
    return QString::number(std::llabs(points));
}

} // namespace

THighForm::THighForm(AppContext& app, QWidget* parent)
    : QDialog(parent)
    , m_app(app)
{
    buildControls();
}

void THighForm::buildControls()
{
    setObjectName(QStringLiteral("HighForm"));
    setWindowTitle(QStringLiteral("Highscore"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QPalette background = palette();
    background.setColor(QPalette::Window, background.color(QPalette::ToolTipBase));
    setPalette(background);
    setAutoFillBackground(true);

    QFont font(QStringLiteral("Papyrus"));
    font.setPixelSize(16);
    font.setBold(true);
    QPalette colours;
    colours.setColor(QPalette::Window, QColor(128, 0, 0));
    colours.setColor(QPalette::WindowText, QColor(255, 255, 0));
    auto column = [&](const char* name, Qt::Alignment alignment) {
        auto* label = new QLabel(this);
        label->setObjectName(QLatin1String(name));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(alignment | Qt::AlignTop);
        label->setWordWrap(true);
        label->setFont(font);
        label->setPalette(colours);
        label->setAutoFillBackground(true);
        return label;
    };
    LblNr = column("LblNr", Qt::AlignRight);
    LblName = column("LblName", Qt::AlignLeft);

    // A dialog border: the player cannot resize it; the game may widen it
    // with setFixedWidth.
    setFixedSize(DesignedSize);
    placeLabels();
    move(585, 192);
}

void THighForm::placeLabels()
{
    // LblNr keeps its width, LblName takes up what the window gains.
    const int taller = height() - DesignedSize.height();
    LblNr->setGeometry(8, 8, 84, 282 + taller);
    LblName->setGeometry(92, 8, 180 + width() - DesignedSize.width(), 282 + taller);
}

void THighForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    placeLabels();
}

void THighForm::clearEntries()
{
    Entries.fill(PlaceholderEntry(m_app.PlaceholderPoints));
}

void THighForm::FormCreate(QObject*)
{
    LastShownIndex = 9;
    clearEntries();
    // The executable's own folder, the last fallback, ends in "/" already.
    HighscoreFileName = JoinPath(DataDir(), QStringLiteral("highscore.dat"));
    readFile();
}

bool THighForm::readFile()
{
    // A fifo or a device in the file's place counts as no file: reading it
    // could hang.
    if (!IsRegularFile(HighscoreFileName))
        return false;
    QFile file(HighscoreFileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Never more than the list holds, whatever the size of the file.
    const QByteArray bytes = file.read(qint64(THighscoreEntry::Size) * HighscoreRecordCount);
    clearEntries();
    ReadHighscoreRecords({reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())},
                         Entries);
    return true;
}

void THighForm::FormShow(QObject*)
{
    QString points;
    QString names;
    for (int i = 0; i <= LastShownIndex; ++i) {
        const THighscoreEntry& entry = Entries[std::size_t(i)];
        const std::string name = entry.Name();
        points += unsignedPoints(entry.Points()) + QLatin1Char('\n');
        names += QLatin1Char(' ') + FromWindows1252(QByteArrayView(name.data(), qsizetype(name.size())))
                 + QLatin1Char('\n');
    }
    LblNr->setText(points);
    LblName->setText(names);
}

void THighForm::showEvent(QShowEvent* event)
{
    FormShow(this);
    QDialog::showEvent(event);
}

void THighForm::FormKeyPress(QObject*, QChar Key)
{
    if (Key == QChar(13) || Key == QChar(27) || Key == QChar(32))
        close();
}

void THighForm::keyPressEvent(QKeyEvent* event)
{
    QChar key;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        key = QChar(13);
        break;
    case Qt::Key_Escape:
        key = QChar(27);
        break;
    default:
        if (!event->text().isEmpty())
            key = event->text().at(0);
    }
    if (!key.isNull())
        FormKeyPress(this, key);
    if (isVisible())
        QDialog::keyPressEvent(event);
}

void THighForm::LoeschenClick(QObject*)
{
    clearEntries();
    QLockFile lock(HighscoreFileName + QStringLiteral(".lock"));
    if (lock.tryLock(SaveLockTimeoutMs))
        SaveHighscore();
    else
        reportFailedSave();
}

bool THighForm::IsHighscore(int points) const
{
    return Entries[std::size_t(LastShownIndex)].Points() < points;
}

void THighForm::OfferResult(int points, const QString& name, bool demo)
{
    Tag = demo ? 1 : 0;
    m_app.EnterNameForm->EditName->setText(name);
    InsertScore(points);
    Tag = 0;
}

void THighForm::InsertScore(int points)
{
    if (!IsHighscore(points))
        return;
    const int place = HighscorePlace(Entries, LastShownIndex, points);
    TEnterNameForm& dialog = *m_app.EnterNameForm;
    if (Tag == 0)
        dialog.AskName(std::abs(points));  // above the tenth place, so never the lowest int
    const QByteArray name = ToWindows1252(dialog.EditName->text(), THighscoreEntry::NameMax);
    const QByteArray remark = ToWindows1252(dialog.EditBem->text(), THighscoreEntry::RemarkMax);
    const THighscoreEntry entry(points, name.toStdString(), remark.toStdString());

    QLockFile lock(HighscoreFileName + QStringLiteral(".lock"));
    if (lock.tryLock(SaveLockTimeoutMs)) {
        // What another copy of the game saved meanwhile stays in the list.
        readFile();
        const int placeNow = HighscorePlace(Entries, LastShownIndex, points);
        if (placeNow >= 0) {
            InsertHighscore(Entries, LastShownIndex, placeNow, entry);
            SaveHighscore();
        }
        lock.unlock();
    } else {
        InsertHighscore(Entries, LastShownIndex, place, entry);  // shown, though not saved
        reportFailedSave();
    }
    if (Tag == 1)
        FormShow(nullptr);  // refreshes a list that the demo dialog keeps open
    else
        m_app.Messages.ShowModal(this);
}

bool THighForm::SaveHighscore()
{
    // A new file that replaces the old one only when it is complete: a full
    // disk or a crash keeps the last list whole. Unbuffered, so that a short
    // write shows here and not in a flush that commit() does not report.
    bool saved = false;
    if (IsFileTarget(HighscoreFileName)) {
        RemoveSaveLeftovers(HighscoreFileName);
        QSaveFile file(HighscoreFileName);
        if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            const std::vector<std::uint8_t> bytes = WriteHighscoreRecords(Entries);
            if (file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) == qint64(bytes.size()))
                saved = file.commit();
            else
                file.cancelWriting();
        }
    }
    if (!saved)
        reportFailedSave();
    return saved;
}

void THighForm::reportFailedSave()
{
    m_app.Messages.ShowMessage(this, QStringLiteral("Die Bestenliste konnte nicht gespeichert werden: ")
                                         + HighscoreFileName,
                               MessageService::Icon::Error);
}
