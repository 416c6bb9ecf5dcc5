<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>TForm1</name>
    <message>
        <source>Spieler </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Einstellungen konnten nicht gespeichert werden: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Würfel %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>auf den Tisch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>in den Becher</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Würfeln</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitte die Würfel wählen (anklicken oder Taste 1 bis 6), mit denen gewürfelt werden soll.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eintrag bei </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vorschlag: Eintrag bei </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source><byte value="xd"/>
Vorschlag annehmen ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bitte würfeln!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 trägt %2 bei %3 ein.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Spielende: %1 hat %2 Punkte.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Neu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nam&amp;e</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spieler 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pi mal Daumen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erwartungswertmaximierer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>|Alle Würfel mit </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> zählen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Summe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bonus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Summe links</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gesamtsumme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>V&amp;orschlag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eintrag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neu|Neues Spiel starten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highscore &amp;löschen...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highscore löschen|Bestenliste löschen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Würfel ansagen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Würfel ansagen|Sagt die Würfel auf dem Tisch und im Becher an</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spielb&amp;latt ansagen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spielblatt ansagen|Sagt jede Kategorie, die Summen und den Bonus an</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Spiel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dateibefehle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>E&amp;xtras</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Hilfe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hilfethemen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sollen alle Einträge aus dem Highscore unwiederbringlich gelöscht werden?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Computerspieler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Schlägt vor, was behalten oder eingetragen wird</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Computereintrag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Becher</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tisch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wurf %1 von %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Augenbild </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Würfel %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, im Becher</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, auf dem Tisch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>leer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 Punkt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Punkte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wurf %1 von %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Noch nicht gewürfelt, Wurf 1 von %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keiner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wurf %1 von %2. Auf dem Tisch: %3. Im Becher: %4.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> eingetragen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>frei</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>frei, jetzt </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Summen erst am Spielende.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bonus erreicht</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bonus fehlen %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Summe oben %1, %2. Gesamt %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beginnt ein neues Spiel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lässt den Computer seinen Zug spielen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Würfelt mit den Würfeln im Becher</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>keine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Punkte</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
