<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>TEnterNameForm</name>
    <message>
        <source>Name eingeben</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Du hast %d Punkte. Damit kommst Du in die Bestenliste.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Bemerkung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
</context>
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
    <message>
        <source>DLL konnte nicht geladen werden: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Funktion </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>() ist nicht definert. DLL: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Kann keinen Zug berechnen, da DLL nicht geladen wurde.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datei Restgewinn wird eingelesen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datei Restgewinn: Fehler beim Schreiben.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datei Restgewinn erfolgreich erzeugt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datei Restgewinn konnte nicht erzeugt werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fehler in Datei Restgewinn! Es fehlen </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Zahlen. Datei loeschen!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vorschlag: behalten %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 behält %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ein Spieler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spieler gegen Computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zwei Spieler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Demo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modus: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Dreierpasch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alle Augen zählen|Alle Würfel bis auf zwei haben gleiche Augenzahl, alle Augen zählen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Viererpasch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alle Augen zählen|Alle Würfel bis auf einen haben gleiche Augenzahl, alle Augen zählen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Full House</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>25 Punkte|Full House, 25 Punkte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Kleine Straße</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>30 Punkte|Alle Würfel bis auf einen zeigen aufeinanderfolgende Augenzahlen, 30 Punkte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Große Straße</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>40 Punkte|Alle Würfel zeigen aufeinanderfolgende Augenzahlen, 40 Punkte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quintor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>50 Punkte|Alle Würfel haben gleiche Augenzahl, 50 Punkte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Chance</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alle Augen zählen|Alle Augen zählen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Noch&amp;mal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nochmal|Spiel mit denselben Würfen nochmal von vorne spielen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Beenden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beenden|Quintor beenden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ein Spieler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ein Spieler|Spiel mit einem Spieler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Spieler gegen Computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Spieler - Computer|Spieler gegen Computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Zwei Spieler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zwei Spieler|Spiel mit zwei Spielern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Demo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Demo|Computer spielt alleine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Optionen...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optionen|Optionen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highscore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highscore|Bestenliste anzeigen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hilfe|Hilfe zu Quintor im Webbrowser anzeigen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Info...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Info|Anzeige von Informationen, Versionsnummer und Copyright-Vermerk zu Quintor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ratgeber</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ratgeber|Zeigt nach jedem Wurf die besten Züge mit ihrem erwarteten Endergebnis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Eins</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zwei</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Drei</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fünf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sechs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Einsen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zweien</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dreien</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fünfen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sechsen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Summe oben</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Summe unten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Summe links, rechts wiederholt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datei Restgewinn existiert noch nicht. Soll sie jetzt erzeugt werden (dauert ca. 1 Sekunde)?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Erwartungswertmaximierungsengine ist nur für 5 Würfel ausgelegt. Pi mal Daumen Engine wird ersatzweise benutzt.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>&amp;Geschwindigkeit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Neu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Würfeln</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TFormDemo</name>
    <message>
        <source>Demo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Name</source>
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
        <source>&amp;Geschwindigkeit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Highscore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>am Spiel&amp;ende anhalten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>THighForm</name>
    <message>
        <source>Highscore</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Platz %1: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>frei</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Punkt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> Punkte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Bestenliste konnte nicht gespeichert werden: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TInputsDlg</name>
    <message>
        <source>Quintor Vorgaben</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Computercha&amp;rakter</source>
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
        <source>Spielregeln</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A&amp;nzahl der Würfel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Jeder darf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 x würfeln</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Bonus ab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B&amp;onus bei %d oder mehr</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Quintor zählt auch als Full House</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;ein Spieler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;zwei Spieler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ein Spieler, ein &amp;Computergegner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Demo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Auswertung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nach jedem Zug</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Am Spielende</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 Punkten</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
