// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

class QCoreApplication;

// The languages the game speaks, by their codes ("de", "en"). German is the
// source of every text; every other language is a translation built into
// the program from translations/quintor_<code>.ts.
inline constexpr char kSourceLanguage[] = "de";

// "de" and the code of every translation built in.
[[nodiscard]] QStringList gameLanguages();
// The game's code for a language name ("en", "EN", "en_GB", "en-US" and the
// like); empty when the game does not speak it.
[[nodiscard]] QString languageFromCode(const QString& name);
// The desktop's languages in order of preference, as QLocale::uiLanguages()
// gives them: the first the game speaks, German when it speaks none.
[[nodiscard]] QString languageForDesktop(const QStringList& uiLanguages);

// Installs the game's translation and Qt's own for the language, so that
// Qt's buttons speak the game's language and never the desktop's, and makes
// the language's number format the default. Returns false when a translation
// is missing; the game then runs with the texts it has.
bool useLanguage(QCoreApplication& app, const QString& code);
// A text of the code as every language the game speaks gives it, the German
// source first.
[[nodiscard]] QStringList everyTranslation(const char* context, const char* source);
// The language useLanguage last set; German until then.
[[nodiscard]] QString gameLanguage();
[[nodiscard]] inline bool speaksSourceLanguage()
{
    return gameLanguage() == QLatin1String(kSourceLanguage);
}
// Numbers as the game's language writes them, without group separators.
[[nodiscard]] QLocale gameLocale();
