// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "app/StartCheck.h"

#include "app/AppContext.h"
#include "board/MainForm1.h"
#include "platform/EngineLibrary.h"
#include "platform/MessageService.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <cstdio>

namespace {

// Nobody is there to answer: each message is printed and counts as a failure.
class StderrMessages final : public MessageService {
public:
    void showMessage(QWidget*, const QString& text, Icon) override { print(text); }
    Answer confirm(QWidget*, const QString& text, std::optional<QPoint>) override
    {
        print(text);
        return Answer::No;
    }
    int showModal(QDialog* dialog) override
    {
        print(QStringLiteral("Dialog: ") + dialog->windowTitle());
        return QDialog::Rejected;
    }
    [[nodiscard]] int count() const { return m_count; }

private:
    void print(const QString& text)
    {
        ++m_count;
        std::fprintf(stderr, "quintor: %s\n", qPrintable(text));
    }

    int m_count = 0;
};

void checkEngine(AppContext& app)
{
    EngineLibrary& engine = *app.engine;
    const EngineLibrary::LoadResult loaded = engine.load();
    if (!loaded.loaded || !loaded.missing.isEmpty()) {
        app.messages.showMessage(
            nullptr, QCoreApplication::translate("StartCheck", "DLL konnte nicht geladen werden: %1").arg(engine.path));
        return;
    }
    const std::int32_t read = engine.ReadRestgewinn();
    if (read == -1 && engine.WriteRestgewinn() != 0)
        app.messages.showMessage(
            nullptr, QCoreApplication::translate("StartCheck", "Datei Restgewinn konnte nicht erzeugt werden."));
    else if (read > 0)
        app.messages.showMessage(
            nullptr,
            QCoreApplication::translate("StartCheck", "Fehler in Datei Restgewinn! Es fehlen %1 Zahlen.").arg(read));
}

} // namespace

int runStartCheck(ShellService& shell)
{
    StderrMessages messages;
    AppContext app(messages, shell);
    app.start();
    // Once the event loop runs, as the first activation of a real start.
    QTimer::singleShot(0, qApp, [&app] {
        checkEngine(app);
        app.Form1->close();
        QApplication::quit();
    });
    QApplication::exec();
    return messages.count() == 0 ? 0 : 1;
}
