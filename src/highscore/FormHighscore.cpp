// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "highscore/FormHighscore.h"

#include "app/AppContext.h"
#include "highscore/DlgEnterName.h"
#include "platform/HilfsFkt.h"
#include "platform/MessageService.h"
#include "platform/Windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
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
    HighscoreFileName = DataDir() + QStringLiteral("/highscore.dat");
    if (!QFileInfo(HighscoreFileName).isFile())
        return;
    QFile file(HighscoreFileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Never more than the list holds, whatever the size of the file.
    const QByteArray bytes = file.read(qint64(THighscoreEntry::Size) * HighscoreRecordCount);
    ReadHighscoreRecords({reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())},
                         Entries);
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
    SaveHighscore();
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
    InsertHighscore(Entries, LastShownIndex, place, THighscoreEntry(points, name.toStdString(), remark.toStdString()));
    SaveHighscore();
    if (Tag == 1)
        FormShow(nullptr);  // refreshes a list that the demo dialog keeps open
    else
        m_app.Messages.ShowModal(this);
}

void THighForm::SaveHighscore()
{
    // A new file that replaces the old one only when it is complete: a full
    // disk or a crash keeps the last list whole.
    QSaveFile file(HighscoreFileName);
    if (!file.open(QIODevice::WriteOnly))
        return;
    const std::vector<std::uint8_t> bytes = WriteHighscoreRecords(Entries);
    if (file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size())) != qint64(bytes.size())) {
        file.cancelWriting();
        return;
    }
    file.commit();
}
