// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Quintor developers
//
// The game in a language other than its own: the language it picks, its
// words on the board, in a message and in the options, and Qt's buttons in
// the game's language on a desktop that speaks the other one. The ctest
// entry runs this on a German desktop.
#include "board/MainForm1.h"
#include "game/RuleTexts.h"
#include "core/Categories.h"
#include "core/OptionLists.h"
#include "platform/HilfsFkt.h"
#include "platform/Language.h"
#include "setup/DlgOptions.h"
#include "support/TestApp.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusTipEvent>
#include <QTest>
#include <QTranslator>

class TestTranslation : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void embedded_data();
    void embedded();
    void everyRuleWordTranslated();
    void languageChoice_data();
    void languageChoice();
    void gameResult_data();
    void gameResult();
    void boardCaptionsInEnglish_data();
    void boardCaptionsInEnglish();
    void messageAndOptionsInEnglish();
    void givenNamesFollowTheLanguage_data();
    void givenNamesFollowTheLanguage();
    void qtButtonsFollowTheGame_data();
    void qtButtonsFollowTheGame();
};

namespace {

int accessKeys(const QString& text)
{
    return int(text.count(QLatin1Char('&')) - 2 * text.count(QStringLiteral("&&")));
}

// The texts of a window's controls, without access keys.
QStringList textsOf(const QWidget* window)
{
    QStringList texts;
    for (const auto* label : window->findChildren<QLabel*>())
        texts << label->text();
    for (const auto* button : window->findChildren<QAbstractButton*>())
        texts << button->text();
    for (const auto* list : window->findChildren<QComboBox*>())
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
    texts << window->windowTitle();
    for (QString& text : texts)
        text.remove(QLatin1Char('&'));
    return texts;
}

} // namespace

void TestTranslation::cleanup()
{
    useLanguage(*qApp, QStringLiteral("de"));
}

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
    QVERIFY(gameLanguages().contains(language));
}

// The rules library's words reach lupdate through a list of their own; a
// word the library gains or renames must be in every translation too.
void TestTranslation::everyRuleWordTranslated()
{
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":/translations/quintor_en.qm")));
    QStringList missing;
    const auto check = [&](std::string_view german) {
        if (!german.empty() && translator.translate("RuleTexts", std::string(german).c_str()).isEmpty())
            missing << QString::fromUtf8(german.data(), qsizetype(german.size()));
    };
    for (Category c : kAllCategories) {
        check(categoryLabel(c));
        check(upperName(c));
    }
    for (int dice = 1; dice <= 6; ++dice)
        for (std::string_view caption : lowerCaptions(dice))
            check(caption);
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
}

void TestTranslation::languageChoice_data()
{
    QTest::addColumn<QStringList>("desktop");
    QTest::addColumn<QString>("language");
    QTest::newRow("English desktop") << QStringList{"en-US", "en-Latn-US", "en"} << "en";
    QTest::newRow("German desktop") << QStringList{"de-DE", "de-Latn-DE", "de"} << "de";
    QTest::newRow("English before German") << QStringList{"en-GB", "de-AT"} << "en";
    QTest::newRow("German before English") << QStringList{"de-CH", "en-US"} << "de";
    QTest::newRow("French, then English") << QStringList{"fr-FR", "fr", "en"} << "en";
    QTest::newRow("French alone") << QStringList{"fr-FR"} << "de";
    QTest::newRow("the C locale") << QStringList{"C"} << "de";
    QTest::newRow("nothing") << QStringList{} << "de";
}

void TestTranslation::languageChoice()
{
    QFETCH(QStringList, desktop);
    QFETCH(QString, language);
    QCOMPARE(languageForDesktop(desktop), language);
    // This test runs on a German desktop.
    QCOMPARE(languageForDesktop(QLocale::system().uiLanguages()), QStringLiteral("de"));
}

void TestTranslation::gameResult_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<QString>("text");
    QTest::newRow("de, first wins by one") << "de" << 250 << 249
                                           << "Das Spiel ist aus.\r\nAnna hat einen Punkt mehr als Bert.\r\n"
                                              "Anna: 250 Punkte, Bert: 249 Punkte.";
    QTest::newRow("de, second wins by two") << "de" << 249 << 251
                                            << "Das Spiel ist aus.\r\nBert hat 2 Punkte mehr als Anna.\r\n"
                                               "Anna: 249 Punkte, Bert: 251 Punkte.";
    QTest::newRow("de, tie") << "de" << 200 << 200
                             << "Das Spiel ist aus.\r\nBeide haben gleich viele Punkte.\r\n"
                                "Anna: 200 Punkte, Bert: 200 Punkte.";
    QTest::newRow("de, one point") << "de" << 1 << 0
                                   << "Das Spiel ist aus.\r\nAnna hat einen Punkt mehr als Bert.\r\n"
                                      "Anna: 1 Punkt, Bert: 0 Punkte.";
    QTest::newRow("en, first wins by one") << "en" << 250 << 249
                                           << "The game is over.\r\nAnna has one point more than Bert.\r\n"
                                              "Anna: 250 points, Bert: 249 points.";
    QTest::newRow("en, second wins by two") << "en" << 249 << 251
                                            << "The game is over.\r\nBert has 2 points more than Anna.\r\n"
                                               "Anna: 249 points, Bert: 251 points.";
    QTest::newRow("en, tie") << "en" << 200 << 200
                             << "The game is over.\r\nBoth have the same number of points.\r\n"
                                "Anna: 200 points, Bert: 200 points.";
}

void TestTranslation::gameResult()
{
    QFETCH(QString, language);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(QString, text);
    QVERIFY(useLanguage(*qApp, language));
    QCOMPARE(RuleTexts::result(a, QStringLiteral("Anna"), b, QStringLiteral("Bert")), text);
    // A name with a place marker in it stays as typed.
    const QString marked = RuleTexts::result(a + 1, QStringLiteral("%1 %2"), b, QStringLiteral("Bert"));
    QVERIFY(marked.contains(QStringLiteral("%1 %2")));
}

void TestTranslation::boardCaptionsInEnglish_data()
{
    QTest::addColumn<int>("dice");
    QTest::addColumn<QStringList>("captions");
    QTest::newRow("5 dice") << 5
                            << QStringList{"Three of a kind", "Four of a kind", "Full House", "Small straight",
                                           "Large straight", "Quintor", "Chance"};
    QTest::newRow("1 die") << 1
                           << QStringList{"Chance", "Chance", "Chance 25", "Chance 30", "Chance 40", "Chance 50",
                                          "Chance"};
    QTest::newRow("2 dice") << 2
                            << QStringList{"Chance", "Chance", "Chance 25", "Chance 30", "Large straight", "Quintor",
                                           "Chance"};
}

void TestTranslation::boardCaptionsInEnglish()
{
    QFETCH(int, dice);
    QFETCH(QStringList, captions);
    QVERIFY(useLanguage(*qApp, QStringLiteral("en")));
    TestApp game;
    game.rules().DiceCount = dice;
    game.form1()->applyRules(0);
    const QStringList shown = lowerCategoryCaptions(game.form1());
    for (const QString& caption : shown)
        QCOMPARE(accessKeys(caption), 1);
    QCOMPARE(QStringList(shown).replaceInStrings(QStringLiteral("&"), QString()), captions);
    // The upper buttons' hints name the category in English as well.
    QCOMPARE(game.form1()->categoryButton(Category::Threes)->statusTip(), QStringLiteral("Add up all the Threes"));
    QCOMPARE(game.form1()->ButtonWuerfeln->text().remove(QLatin1Char('&')), QStringLiteral("Roll"));
}

void TestTranslation::messageAndOptionsInEnglish()
{
    QVERIFY(useLanguage(*qApp, QStringLiteral("en")));
    TestApp game;
    game.onePlayer();
    TForm1* board = game.form1();
    game.messages.clear();
    board->categoryButton(Category::Chance)->click();
    QCOMPARE(game.messages.messages(), QStringList{QStringLiteral("Please roll first!")});

    QStringList options;
    game.messages.onModal = [&options](QDialog* dialog) {
        options = textsOf(dialog);
        return int(QDialog::Rejected);
    };
    board->ActionOptions1Execute(board->ActionOptions1);
    for (const char* english : {"Quintor options", "Number of dice", "Quintor also counts as Full House", "Cancel"})
        QVERIFY2(options.contains(QLatin1String(english)), qPrintable(options.join(QStringLiteral(" / "))));
    for (const QString& text : options)
        for (const char* german : {"Würfel", "Spieler", "Abbrechen", "Punkte"})
            QVERIFY2(!text.contains(QString::fromUtf8(german)), qPrintable(text));
}

void TestTranslation::givenNamesFollowTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("German names in the English game")
        << "en" << QByteArray("[Namen]\r\nSpieler1=Spieler 1\r\nSpieler2=Spieler 2\r\n") << QStringList{"Player 1", "Player 2"};
    QTest::newRow("English names in the German game")
        << "de" << QByteArray("[Namen]\r\nSpieler1=Player 1\r\nSpieler2=Player 2\r\n") << QStringList{"Spieler 1", "Spieler 2"};
    // A name typed stays, even one that looks like another board's.
    QTest::newRow("names of the player's own")
        << "en" << QByteArray("[Namen]\r\nSpieler1=Spieler 2\r\nSpieler2=Anna\r\n") << QStringList{"Spieler 2", "Anna"};
}

void TestTranslation::givenNamesFollowTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, names);
    QVERIFY(useLanguage(*qApp, language));
    TestApp game{TestApp::NotStarted{}};
    QFile file(SettingsFileName());
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(settings);
    file.close();
    game.start();
    QCOMPARE((QStringList{game.app->BoardList[0]->EditName->text(), game.app->BoardList[1]->EditName->text()}), names);
}

void TestTranslation::qtButtonsFollowTheGame_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("yes");
    QTest::addColumn<QString>("no");
    QTest::addColumn<QString>("ctrlN");
    QTest::newRow("German game") << "de" << "&Ja" << "&Nein" << "Strg+N";
    QTest::newRow("English game") << "en" << "&Yes" << "&No" << "Ctrl+N";
}

void TestTranslation::qtButtonsFollowTheGame()
{
    QFETCH(QString, language);
    QFETCH(QString, yes);
    QFETCH(QString, no);
    QFETCH(QString, ctrlN);
    // German the desktop, English the game, and back: each switch takes
    // over Qt's texts whole.
    QVERIFY(useLanguage(*qApp, language == QLatin1String("de") ? QStringLiteral("en") : QStringLiteral("de")));
    QVERIFY(useLanguage(*qApp, language));
    QMessageBox box(QMessageBox::Question, QStringLiteral("Quintor"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.button(QMessageBox::Yes)->text(), yes);
    QCOMPARE(box.button(QMessageBox::No)->text(), no);
    QCOMPARE(QKeySequence(Qt::CTRL | Qt::Key_N).toString(QKeySequence::NativeText), ctrlN);
    QCOMPARE(gameLocale().toString(2.5, 'f', 1), language == QLatin1String("de") ? "2,5" : "2.5");
}

QTEST_MAIN(TestTranslation)
#include "tst_translation.moc"
