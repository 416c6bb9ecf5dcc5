// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
#include "platform/Language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

const QString kTranslations = QStringLiteral(":/translations");

QString s_language = QLatin1String(kSourceLanguage);
// The translators of the language in use; replaced when it changes.
QList<QTranslator*> s_translators;

bool install(QCoreApplication& app, const QString& name, const QString& folder, const QString& code)
{
    auto* translator = new QTranslator(&app);
    if (!translator->load(name + QLatin1Char('_') + code, folder)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    s_translators << translator;
    // Gone with the application, which owns it.
    QObject::connect(translator, &QObject::destroyed, [translator] { s_translators.removeOne(translator); });
    return true;
}

} // namespace

QStringList gameLanguages()
{
    QStringList codes{QLatin1String(kSourceLanguage)};
    const QStringList files = QDir(kTranslations).entryList({QStringLiteral("quintor_*.qm")}, QDir::Files, QDir::Name);
    for (const QString& file : files)
        codes << file.mid(int(qstrlen("quintor_"))).chopped(int(qstrlen(".qm")));
    return codes;
}

QString languageFromCode(const QString& name)
{
    const QString primary = name.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0).toLower();
    return !primary.isEmpty() && gameLanguages().contains(primary) ? primary : QString();
}

QString languageForDesktop(const QStringList& uiLanguages)
{
    for (const QString& name : uiLanguages)
        if (const QString code = languageFromCode(name); !code.isEmpty())
            return code;
    return QLatin1String(kSourceLanguage);
}

bool useLanguage(QCoreApplication& app, const QString& code)
{
    while (!s_translators.isEmpty()) {
        QTranslator* translator = s_translators.takeLast();
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    s_language = code;
    QLocale::setDefault(QLocale(code));

    // Nothing to load for the source language of the game's texts.
    bool complete = speaksSourceLanguage() || install(app, QStringLiteral("quintor"), kTranslations, code);
    // Qt's own texts are English in the source; without their translation a
    // German game on an English desktop, or the reverse, mixes the two.
    if (code != QLatin1String("en"))
        complete = install(app, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath), code)
            && complete;
    return complete;
}

QStringList everyTranslation(const char* context, const char* source)
{
    QStringList texts{QString::fromUtf8(source)};
    for (const QString& code : gameLanguages()) {
        QTranslator translator;
        if (code != QLatin1String(kSourceLanguage) && translator.load(QStringLiteral("quintor_") + code, kTranslations))
            if (const QString text = translator.translate(context, source); !text.isEmpty() && !texts.contains(text))
                texts << text;
    }
    return texts;
}

QString gameLanguage()
{
    return s_language;
}

QLocale gameLocale()
{
    QLocale locale(s_language);
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}
