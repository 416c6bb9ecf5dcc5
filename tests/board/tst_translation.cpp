// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
//
// The game's translations travel inside the executable: a build that loses
// the compiled file, or marks it with the wrong language, starts in German
// whatever the player chose.
#include <QFile>
#include <QTest>
#include <QTranslator>

class TestTranslation : public QObject {
    Q_OBJECT

private slots:
    void embedded_data();
    void embedded();
};

void TestTranslation::embedded_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << QStringLiteral(":/translations/quintor_en.qm") << QStringLiteral("en");
}

void TestTranslation::embedded()
{
    QFETCH(QString, path);
    QFETCH(QString, language);
    QVERIFY2(QFile::exists(path), qPrintable(path));
    QTranslator translator;
    QVERIFY(translator.load(path));
    QCOMPARE(translator.language(), language);
}

QTEST_MAIN(TestTranslation)
#include "tst_translation.moc"
