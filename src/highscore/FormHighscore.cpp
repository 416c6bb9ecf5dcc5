// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "highscore/FormHighscore.h"

#include "highscore/DlgEnterName.h"
#include "highscore/HighscoreWriter.h"
#include "platform/HilfsFkt.h"
#include "platform/MessageService.h"
#include "platform/Windows1252.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr QSize kDesignedSize(283, 300);

QString unsignedPoints(std::int32_t points)
{
    return QString::number(std::llabs(points));
}

// The form as a screen reader meets it: the rows alone. Qt would offer the
// two columns, and a screen reader reads them one after the other.
class HighFormAccessible : public QAccessibleWidget {
public:
    explicit HighFormAccessible(THighForm* form)
        : QAccessibleWidget(form, QAccessible::Dialog)
    {
    }

    int childCount() const override { return int(rows().size()); }

    QAccessibleInterface* child(int index) const override
    {
        return index >= 0 && index < rows().size() ? QAccessible::queryAccessibleInterface(rows().at(index)) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (qsizetype i = 0; child && i < rows().size(); ++i)
            if (rows().at(i) == child->object())
                return int(i);
        return -1;
    }

private:
    [[nodiscard]] const QList<QLabel*>& rows() const { return static_cast<THighForm*>(widget())->rowLabels(); }
};

QAccessibleInterface* highFormAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String(THighForm::staticMetaObject.className()))
        return new HighFormAccessible(static_cast<THighForm*>(object));
    return nullptr;
}

} // namespace

THighForm::THighForm(MessageService& messages, TEnterNameForm& nameDialog, int placeholderPoints, QWidget* parent)
    : QDialog(parent)
    , m_messages(messages)
    , m_nameDialog(nameDialog)
    , m_placeholderPoints(placeholderPoints)
{
    [[maybe_unused]] static const bool factoryInstalled = [] {
        QAccessible::installFactory(&highFormAccessible);
        return true;
    }();
    buildControls();
}

// The writer finishes what is pending before the list goes.
THighForm::~THighForm() = default;

void THighForm::buildControls()
{
    setObjectName(QStringLiteral("HighForm"));
    setWindowTitle(tr("Highscore"));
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
    for (int i = 0; i <= LastShownIndex; ++i) {
        auto* row = new QLabel(this);
        row->setObjectName(QStringLiteral("LblPlatz%1").arg(i + 1));
        row->setFocusPolicy(Qt::TabFocus);
        m_rows.append(row);
    }

    // A dialog border: the player cannot resize it; the game may widen it
    // with setFixedWidth.
    setFixedSize(kDesignedSize);
    placeLabels();
    move(585, 192);
}

void THighForm::placeLabels()
{
    // LblNr keeps its width, LblName takes up what the window gains.
    const int taller = height() - kDesignedSize.height();
    LblNr->setGeometry(8, 8, 84, 282 + taller);
    LblName->setGeometry(92, 8, 180 + width() - kDesignedSize.width(), 282 + taller);
    // Row by row as the points column draws its lines.
    const int line = LblNr->fontMetrics().lineSpacing();
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows[i]->setGeometry(LblNr->x(), LblNr->y() + i * line, LblName->geometry().right() - LblNr->x() + 1, line);
}

void THighForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    placeLabels();
}

void THighForm::clearEntries()
{
    Entries.fill(placeholderEntry(m_placeholderPoints));
}

void THighForm::FormCreate(QObject*)
{
    LastShownIndex = 9;
    clearEntries();
    // The executable's own folder, the last fallback, ends in "/" already.
    HighscoreFileName = JoinPath(DataDir(), QStringLiteral("highscore.dat"));
    if (const std::optional<THighscoreList> inFile =
            HighscoreWriter::read(HighscoreFileName, placeholderEntry(m_placeholderPoints)))
        Entries = *inFile;
    describeRows();
    m_writer = std::make_unique<HighscoreWriter>(HighscoreFileName, Entries, placeholderEntry(m_placeholderPoints));
    connect(m_writer.get(), &HighscoreWriter::tried, this, &THighForm::writesTried);
}

void THighForm::FormShow(QObject*)
{
    QString points;
    QString names;
    for (int i = 0; i <= LastShownIndex; ++i) {
        const THighscoreEntry& entry = Entries[std::size_t(i)];
        const std::string name = entry.Name();
        points += unsignedPoints(entry.Points()) + QLatin1Char('\n');
        names += QLatin1Char(' ') + fromWindows1252(QByteArrayView(name.data(), qsizetype(name.size())))
                 + QLatin1Char('\n');
    }
    LblNr->setText(points);
    LblName->setText(names);
    describeRows();
}

void THighForm::describeRows()
{
    for (int i = 0; i < m_rows.size(); ++i) {
        const THighscoreEntry& entry = Entries[std::size_t(i)];
        const std::string name = entry.Name();
        QString text = tr("Platz %1: ").arg(i + 1);
        if (entry.Points() == m_placeholderPoints && name == placeholderEntry(m_placeholderPoints).Name()) {
            text += tr("frei");
        } else {
            const QString points = unsignedPoints(entry.Points());
            text += points + (points == QLatin1String("1") ? tr(" Punkt") : tr(" Punkte"));
            const QString shownName = fromWindows1252(QByteArrayView(name.data(), qsizetype(name.size()))).trimmed();
            if (!shownName.isEmpty())
                text += QStringLiteral(", ") + shownName;
        }
        m_rows[i]->setAccessibleName(text);
    }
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
    describeRows();
    m_writer->submit([placeholder = placeholderEntry(m_placeholderPoints)](THighscoreList& list) {
        list.fill(placeholder);
    });
}

bool THighForm::IsHighscore(int points) const
{
    return Entries[std::size_t(LastShownIndex)].Points() < points;
}

void THighForm::offerResult(int points, const QString& name, bool unasked)
{
    Tag = unasked ? 1 : 0;
    m_nameDialog.EditName->setText(name);
    InsertScore(points);
    m_lastOfferName = m_nameDialog.EditName->text();
    Tag = 0;
}

void THighForm::InsertScore(int points)
{
    m_lastOfferPlaced = false;
    if (!IsHighscore(points))
        return;
    const THighscoreEntry proposed = dialogEntry(points);
    const Placed placed = putIntoList(proposed);
    m_lastOfferPlaced = placed.place >= 0;
    // No place to tell when another copy's better results took the room.
    if (Tag == 0 && m_lastOfferPlaced)
        askName(proposed, placed);
    describeRows();
    if (Tag == 1)
        FormShow(nullptr);  // refreshes a list that the demo dialog keeps open
    else
        m_messages.showModal(this);
}

THighscoreEntry THighForm::dialogEntry(int points) const
{
    const TEnterNameForm& dialog = m_nameDialog;
    return THighscoreEntry(points, toWindows1252(dialog.EditName->text(), THighscoreEntry::kNameMax).toStdString(),
                           toWindows1252(dialog.EditBem->text(), THighscoreEntry::kRemarkMax).toStdString());
}

THighForm::Placed THighForm::putIntoList(const THighscoreEntry& entry)
{
    const int place = highscorePlace(Entries, LastShownIndex, entry.Points());
    if (place < 0)
        return {};
    insertHighscore(Entries, LastShownIndex, place, entry);
    // What another copy of the game saved meanwhile stays in the file's list.
    auto inFile = std::make_shared<int>(-1);
    m_writer->submit([inFile, entry, lastShown = LastShownIndex](THighscoreList& list) {
        *inFile = highscorePlace(list, lastShown, entry.Points());
        if (*inFile >= 0)
            insertHighscore(list, lastShown, *inFile, entry);
    });
    return {place, inFile};
}

namespace {

// The form whose name dialog is open, for a run that ends meanwhile.
THighForm* g_asking = nullptr;

// The entry put at place: the first like it from there on. One like it
// above is older, and another copy only ever puts better results above.
bool renameEntry(THighscoreList& entries, int lastShown, int place, const THighscoreEntry& was,
                 const THighscoreEntry& now)
{
    for (int i = std::max(place, 0); i <= lastShown; ++i) {
        if (entries[std::size_t(i)] == was) {
            entries[std::size_t(i)] = now;
            return true;
        }
    }
    return false;
}

} // namespace

void THighForm::askName(const THighscoreEntry& proposed, Placed placed)
{
    // Registered late, at the first result asked for: the handler runs
    // before the destructors of what the run had made by then.
    [[maybe_unused]] static const bool atExit = std::atexit(&THighForm::takeAskedNameAtExit) == 0;
    m_asking = Asking{proposed, placed};
    g_asking = this;
    // Above the tenth place, so never the lowest int.
    m_nameDialog.AskName(std::abs(proposed.Points()), placed.place + 1);
    g_asking = nullptr;
    takeAskedName();
}

void THighForm::takeAskedNameAtExit()
{
    // Nobody is told of a failure here: the run is over.
    if (g_asking) {
        g_asking->takeAskedName();
        g_asking->m_writer->flush();
    }
}

void THighForm::takeAskedName()
{
    if (!m_asking)
        return;
    const Asking asking = *m_asking;
    m_asking.reset();
    const THighscoreEntry named = dialogEntry(asking.entry.Points());
    if (named == asking.entry || asking.placed.place < 0)
        return;
    renameEntry(Entries, LastShownIndex, asking.placed.place, asking.entry, named);
    m_writer->submit([inFile = asking.placed.inFile, was = asking.entry, named,
                      lastShown = LastShownIndex](THighscoreList& list) {
        if (*inFile >= 0)
            renameEntry(list, lastShown, *inFile, was, named);
    });
}

void THighForm::SaveHighscore()
{
    m_writer->submit([shown = Entries](THighscoreList& list) { list = shown; });
}

bool THighForm::waitForWrites()
{
    const bool written = m_writer->flush();
    Entries = m_writer->current();
    describeRows();
    return written;
}

void THighForm::writesTried()
{
    // The file's list, with what another copy put into it; what is not
    // written yet stays on top.
    Entries = m_writer->current();
    describeRows();
    if (m_writer->lastSucceeded()) {
        m_failureTold = false;
    } else if (!m_failureTold) {
        m_failureTold = true;
        reportFailedSave();
    }
}

void THighForm::reportFailedSave()
{
    m_messages.showMessage(this, tr("Die Bestenliste konnte nicht gespeichert werden: ")
                                         + HighscoreFileName,
                               MessageService::Icon::Error);
}
