<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>AboutExe</name>
    <message>
        <source>Fehlercode: %1</source>
        <translation>Error code: %1</translation>
    </message>
    <message>
        <source>Fehler beim Aufruf des Mail-Programms mit der Mail-Adresse %1</source>
        <translation>Error starting the mail program with the address %1</translation>
    </message>
    <message>
        <source>Fehler beim Aufruf des Web-Browsers mit der Adresse %1</source>
        <translation>Error starting the web browser with the address %1</translation>
    </message>
</context>
<context>
    <name>AdvisorEngine</name>
    <message>
        <source>Für die Tabelle dieser Regeln reicht der Speicher nicht.</source>
        <translation>There is not enough memory for the table of these rules.</translation>
    </message>
    <message>
        <source>Diese Regeln kann der Ratgeber nicht bewerten.</source>
        <translation>The Advisor cannot evaluate these rules.</translation>
    </message>
    <message>
        <source>Die Tabelle dieser Regeln ließ sich nicht vorbereiten (Fehler %1).</source>
        <translation>The table of these rules could not be prepared (error %1).</translation>
    </message>
</context>
<context>
    <name>AdvisorLibrary</name>
    <message>
        <source>Die Bibliothek %1 ist zu alt für den Ratgeber.</source>
        <translation>The library %1 is too old for the Advisor.</translation>
    </message>
</context>
<context>
    <name>AdvisorPanel</name>
    <message>
        <source>Ratgeber</source>
        <translation>Advisor</translation>
    </message>
    <message>
        <source>&lt;b&gt;Ratgeber&lt;/b&gt;</source>
        <translation>&lt;b&gt;Advisor&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Ratgeber berechnet seine Tabelle</source>
        <translation>Advisor is computing its table</translation>
    </message>
    <message>
        <source>Spielanal&amp;yse</source>
        <translation>Game anal&amp;ysis</translation>
    </message>
    <message>
        <source>Zug 13, Wurf 10 von 10 – die besten Züge:</source>
        <translation>Turn 13, roll 10 of 10 – the best moves:</translation>
    </message>
    <message>
        <source>Dieses Brett spielt der Computer; der Ratgeber berät nur Menschen.</source>
        <translation>The computer plays this score sheet; the Advisor only advises human players.</translation>
    </message>
    <message>
        <source>Die Punkte auf dem Blatt passen nicht zu diesen Regeln; hier gibt es keinen Rat.</source>
        <translation>The points on the score sheet do not fit these rules; no advice here.</translation>
    </message>
    <message>
        <source>Diese Stellung kann der Ratgeber nicht bewerten (Fehler %1).</source>
        <translation>The Advisor cannot evaluate this position (error %1).</translation>
    </message>
    <message>
        <source>%1 Das Spiel geht ohne Ratgeber weiter.</source>
        <translation>%1 The game goes on without the Advisor.</translation>
    </message>
    <message>
        <source>Die Tabelle für diese Regeln wird vorbereitet; weiterspielen geht schon.</source>
        <translation>The table for these rules is being prepared; you can already play on.</translation>
    </message>
    <message>
        <source>Das Spiel ist aus.</source>
        <translation>The game is over.</translation>
    </message>
    <message>
        <source>Nach jedem Wurf stehen hier die besten Züge.</source>
        <translation>After each roll, the best moves are shown here.</translation>
    </message>
    <message>
        <source>Zug %1, Wurf %2 von %3 – die besten Züge:</source>
        <translation>Turn %1, roll %2 of %3 – the best moves:</translation>
    </message>
    <message>
        <source>deine Wahl: %1</source>
        <translation>your choice: %1</translation>
    </message>
    <message>
        <source>So liegen die Würfel jetzt</source>
        <translation>This is how the dice lie now</translation>
    </message>
    <message>
        <source>Diese Wahl fiel, bevor der Ratgeber die Stellung bewerten konnte.</source>
        <translation>This choice was made before the Advisor could evaluate the position.</translation>
    </message>
    <message>
        <source>Deine Wahl: %1 – %2</source>
        <translation>Your choice: %1 – %2</translation>
    </message>
    <message>
        <source>Besser: %1</source>
        <translation>Better: %1</translation>
    </message>
    <message>
        <source>&amp;Zum Ratgeber</source>
        <translation>&amp;Go to the Advisor</translation>
    </message>
    <message>
        <source>Zum Ratgeber</source>
        <translation>Go to the Advisor</translation>
    </message>
    <message>
        <source>Bringt den Fokus auf die Liste des Ratgebers, auf die beste Wahl</source>
        <translation>Moves the focus to the Advisor&apos;s list, onto the best choice</translation>
    </message>
    <message>
        <source>Ratgeber an</source>
        <translation>Advisor on</translation>
    </message>
    <message>
        <source>Ratgeber aus</source>
        <translation>Advisor off</translation>
    </message>
</context>
<context>
    <name>AdvisorTexts</name>
    <message>
        <source>Beste Wahl</source>
        <translation>Best choice</translation>
    </message>
    <message>
        <source>%1 Punkte</source>
        <translation>%1 points</translation>
    </message>
    <message>
        <source>Eintragen: %1</source>
        <translation>Score: %1</translation>
    </message>
    <message>
        <source>Behalten: keine</source>
        <translation>Keep: none</translation>
    </message>
    <message>
        <source>Behalten: %1</source>
        <translation>Keep: %1</translation>
    </message>
    <message>
        <source>%1 – erwartet %2 Punkte</source>
        <translation>%1 – expected %2 points</translation>
    </message>
    <message>
        <source>Zug %1, Wurf %2: %3 statt %4 (%5)</source>
        <translation>Turn %1, roll %2: %3 instead of %4 (%5)</translation>
    </message>
    <message>
        <source>Ratgeber: beste Wahl</source>
        <translation>Advisor: best choice</translation>
    </message>
    <message>
        <source>Ratgeber: kostet %1 Punkte, besser wäre: %2</source>
        <translation>Advisor: costs %1 points, better would be: %2</translation>
    </message>
    <message>
        <source>eintragen %1</source>
        <translation>score %1</translation>
    </message>
    <message>
        <source>alle neu würfeln</source>
        <translation>roll all again</translation>
    </message>
    <message>
        <source>behalten %1</source>
        <translation>keep %1</translation>
    </message>
    <message>
        <source>Am besten: %1, erwartet %2</source>
        <translation>Best: %1, expected %2</translation>
    </message>
</context>
<context>
    <name>AppContext</name>
    <message>
        <source>Ein anderes Quintor bewahrt gerade sein Spiel auf; dieses Spiel wird nicht gesichert.</source>
        <translation>Another running Quintor is already keeping its game; this game will not be saved.</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Startet, lädt die Engine-Bibliothek und ihre Tabelle, speichert die Einstellungen und endet; Meldungen gehen nach stderr, Exit-Status 0 ohne Meldung.</source>
        <translation>Starts, loads the engine library and its table, saves the settings and exits; messages go to stderr, exit status 0 without a message.</translation>
    </message>
    <message>
        <source>Spricht diese Sprache statt der des Desktops: %1.</source>
        <translation>Speaks this language instead of the desktop&apos;s: %1.</translation>
    </message>
    <message>
        <source>Quintor, ein Würfelspiel.</source>
        <translation>Quintor, a dice game.</translation>
    </message>
    <message>
        <source>quintor: Die Sprache „%1“ gibt es nicht; möglich sind %2.</source>
        <translation>quintor: there is no language “%1”; the choices are %2.</translation>
    </message>
    <message>
        <source>quintor: Unerwartetes Argument „%1“; Quintor nimmt nur die Optionen an, die --help nennt.</source>
        <translation>quintor: unexpected argument “%1”; Quintor takes only the options that --help lists.</translation>
    </message>
</context>
<context>
    <name>CostChart</name>
    <message>
        <source>Kosten je Zug</source>
        <translation>Cost per turn</translation>
    </message>
    <message>
        <source>Zug %1: %2</source>
        <translation>Turn %1: %2</translation>
    </message>
    <message>
        <source>nicht bewertet</source>
        <translation>not rated</translation>
    </message>
</context>
<context>
    <name>EngineLibrary</name>
    <message>
        <source>Funktion %1 muss erst aus der DLL gelesen werden.</source>
        <translation>Function %1 must first be read from the DLL.</translation>
    </message>
</context>
<context>
    <name>EngineModule</name>
    <message>
        <source>Die Bibliothek %1 ist nicht brauchbar: %2.</source>
        <translation>The library %1 cannot be used: %2.</translation>
    </message>
    <message>
        <source>Die Bibliothek %1 lässt sich nicht laden.</source>
        <translation>The library %1 cannot be loaded.</translation>
    </message>
</context>
<context>
    <name>GameAnalysis</name>
    <message>
        <source>Spielanalyse - Quintor</source>
        <translation>Game analysis - Quintor</translation>
    </message>
    <message>
        <source>Kosten je Zug (erwartete Punkte):</source>
        <translation>Cost per turn (expected points):</translation>
    </message>
    <message>
        <source>&amp;Schließen</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Dein Ergebnis: %1 Punkte</source>
        <translation>Your result: %1 points</translation>
    </message>
    <message>
        <source>Erwartete Kosten Deiner Entscheidungen: %1 Punkte (%2 bewertet)</source>
        <translation>Expected cost of your decisions: %1 points (%2 evaluated)</translation>
    </message>
    <message>
        <source>1 Entscheidung</source>
        <translation>1 decision</translation>
    </message>
    <message>
        <source>%1 Entscheidungen</source>
        <translation>%1 decisions</translation>
    </message>
    <message>
        <source>Ein perfekter Spieler erzielt unter diesen Regeln im Mittel %1 Punkte.</source>
        <translation>Under these rules, a perfect player scores %1 points on average.</translation>
    </message>
    <message>
        <source>Der Mittelwert eines perfekten Spielers wird noch berechnet.</source>
        <translation>The average of a perfect player is still being computed.</translation>
    </message>
    <message>
        <source>Den Mittelwert eines perfekten Spielers kann der Ratgeber hier nicht angeben.</source>
        <translation>The Advisor cannot give the average of a perfect player here.</translation>
    </message>
    <message>
        <source>Jede bewertete Entscheidung war die beste.</source>
        <translation>Every evaluated decision was the best one.</translation>
    </message>
    <message>
        <source>Die teuersten Entscheidungen:</source>
        <translation>The costliest decisions:</translation>
    </message>
</context>
<context>
    <name>GameKeeper</name>
    <message>
        <source>Das letzte Spiel ist noch nicht beendet. Fortsetzen?</source>
        <translation>The last game is not finished yet. Continue it?</translation>
    </message>
    <message>
        <source>Die Bewertungen des Ratgebers aus dem gespeicherten Spiel konnten nicht gelesen werden; das Spiel geht ohne sie weiter.</source>
        <translation>The Advisor&apos;s evaluations from the saved game could not be read; the game goes on without them.</translation>
    </message>
    <message>
        <source>Der gespeicherte Spielstand %1 ist beschädigt und wird nicht fortgesetzt; er konnte nicht beiseitegelegt werden.</source>
        <translation>The saved game %1 is damaged and will not be continued; it could not be moved aside.</translation>
    </message>
    <message>
        <source>Der gespeicherte Spielstand ist beschädigt und wird nicht fortgesetzt; er liegt jetzt unter %1.</source>
        <translation>The saved game is damaged and will not be continued; it has been moved to %1.</translation>
    </message>
    <message>
        <source>Das laufende Spiel konnte nicht gesichert werden: %1</source>
        <translation>The current game could not be saved: %1</translation>
    </message>
</context>
<context>
    <name>GameRecorder</name>
    <message>
        <source>Ein Spiel konnte nicht in die Statistik geschrieben werden.</source>
        <translation>One game could not be written into the statistics.</translation>
    </message>
    <message numerus="yes">
        <source>%n Spiele konnten nicht in die Statistik geschrieben werden.</source>
        <translation>
            <numerusform>%n game could not be written into the statistics.</numerusform>
            <numerusform>%n games could not be written into the statistics.</numerusform>
        </translation>
    </message>
    <message>
        <source>Es liegt in %1 und kommt beim nächsten Start hinein.</source>
        <translation>It is kept in %1 and goes in at the next start.</translation>
    </message>
    <message>
        <source>Sie liegen in %1 und kommen beim nächsten Start hinein.</source>
        <translation>They are kept in %1 and go in at the next start.</translation>
    </message>
    <message numerus="yes">
        <source>%n davon liegen in %1 und kommen beim nächsten Start hinein;</source>
        <translation>
            <numerusform>%n of them is kept in %1 and goes in at the next start;</numerusform>
            <numerusform>%n of them are kept in %1 and go in at the next start;</numerusform>
        </translation>
    </message>
    <message>
        <source>Auch daneben konnten sie nicht aufbewahrt werden: sie gehen verloren.</source>
        <translation>They could not be kept beside it either: they are lost.</translation>
    </message>
    <message numerus="yes">
        <source>%n gehen verloren: auch daneben war kein Platz für sie.</source>
        <translation>
            <numerusform>%n is lost: there was no room for it beside the file either.</numerusform>
            <numerusform>%n are lost: there was no room for them beside the file either.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Hilfe</name>
    <message>
        <source>Die Hilfeseite konnte nicht geschrieben werden: %1</source>
        <translation>The help page could not be written: %1</translation>
    </message>
    <message>
        <source>Fehler beim Aufruf von %1: %2</source>
        <translation>Error opening %1: %2</translation>
    </message>
</context>
<context>
    <name>LibraryCheck</name>
    <message>
        <source>Datei fehlt</source>
        <translation>file missing</translation>
    </message>
    <message>
        <source>keine gewöhnliche Datei</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>Datei nicht lesbar</source>
        <translation>file not readable</translation>
    </message>
    <message>
        <source>Datei ist leer</source>
        <translation>file is empty</translation>
    </message>
    <message>
        <source>keine ELF-Datei</source>
        <translation>not an ELF file</translation>
    </message>
    <message>
        <source>ELF-Kopf unvollständig</source>
        <translation>ELF header incomplete</translation>
    </message>
    <message>
        <source>unmögliche Eintragsgröße in einer Kopftabelle</source>
        <translation>impossible entry size in a header table</translation>
    </message>
    <message>
        <source>Programmkopftabelle reicht über das Dateiende</source>
        <translation>program header table extends past the end of the file</translation>
    </message>
    <message>
        <source>Segment reicht über das Dateiende</source>
        <translation>segment extends past the end of the file</translation>
    </message>
    <message>
        <source>Sektionskopftabelle reicht über das Dateiende</source>
        <translation>section header table extends past the end of the file</translation>
    </message>
</context>
<context>
    <name>RuleTexts</name>
    <message>
        <source>1er</source>
        <translation>Ones</translation>
    </message>
    <message>
        <source>2er</source>
        <translation>Twos</translation>
    </message>
    <message>
        <source>3er</source>
        <translation>Threes</translation>
    </message>
    <message>
        <source>4er</source>
        <translation>Fours</translation>
    </message>
    <message>
        <source>5er</source>
        <translation>Fives</translation>
    </message>
    <message>
        <source>6er</source>
        <translation>Sixes</translation>
    </message>
    <message>
        <source>Dreierpasch</source>
        <translation>Three of a kind</translation>
    </message>
    <message>
        <source>Viererpasch</source>
        <translation>Four of a kind</translation>
    </message>
    <message>
        <source>Full House</source>
        <translation>Full House</translation>
    </message>
    <message>
        <source>Kleine Straße</source>
        <translation>Small straight</translation>
    </message>
    <message>
        <source>Große Straße</source>
        <translation>Large straight</translation>
    </message>
    <message>
        <source>Quintor</source>
        <translation>Quintor</translation>
    </message>
    <message>
        <source>Chance</source>
        <translation>Chance</translation>
    </message>
    <message>
        <source>Einsen</source>
        <translation>Ones</translation>
    </message>
    <message>
        <source>Zweien</source>
        <translation>Twos</translation>
    </message>
    <message>
        <source>Dreien</source>
        <translation>Threes</translation>
    </message>
    <message>
        <source>Vieren</source>
        <translation>Fours</translation>
    </message>
    <message>
        <source>Fünfen</source>
        <translation>Fives</translation>
    </message>
    <message>
        <source>Sechsen</source>
        <translation>Sixes</translation>
    </message>
    <message>
        <source>C&amp;hance</source>
        <translation>C&amp;hance</translation>
    </message>
    <message>
        <source>Ch&amp;ance</source>
        <translation>Cha&amp;nce</translation>
    </message>
    <message>
        <source>Chance &amp;25</source>
        <translation>Chance &amp;25</translation>
    </message>
    <message>
        <source>Chance &amp;30</source>
        <translation>Chance &amp;30</translation>
    </message>
    <message>
        <source>Chance &amp;40</source>
        <translation>Chance &amp;40</translation>
    </message>
    <message>
        <source>Chance &amp;50</source>
        <translation>Chance &amp;50</translation>
    </message>
    <message>
        <source>&amp;Pasch</source>
        <translation>&amp;Pair</translation>
    </message>
    <message>
        <source>&amp;Dreierpasch</source>
        <translation>Three of a &amp;kind</translation>
    </message>
    <message>
        <source>&amp;Viererpasch</source>
        <translation>&amp;Four of a kind</translation>
    </message>
    <message>
        <source>&amp;Fünferpasch</source>
        <translation>F&amp;ive of a kind</translation>
    </message>
    <message>
        <source>&amp;Full House</source>
        <translation>Fu&amp;ll House</translation>
    </message>
    <message>
        <source>&amp;Kleine Straße</source>
        <translation>S&amp;mall straight</translation>
    </message>
    <message>
        <source>&amp;Große Straße</source>
        <translation>L&amp;arge straight</translation>
    </message>
    <message>
        <source>&amp;Quintor</source>
        <translation>&amp;Quintor</translation>
    </message>
    <message>
        <source>&amp;Chance</source>
        <translation>&amp;Chance</translation>
    </message>
    <message>
        <source>Das Spiel ist aus.</source>
        <translation>The game is over.</translation>
    </message>
    <message>
        <source>Beide haben gleich viele Punkte.</source>
        <translation>Both have the same number of points.</translation>
    </message>
    <message>
        <source>%1 hat einen Punkt mehr als %2.</source>
        <translation>%1 has one point more than %2.</translation>
    </message>
    <message>
        <source>%1 hat %2 Punkte mehr als %3.</source>
        <translation>%1 has %2 points more than %3.</translation>
    </message>
    <message>
        <source>1 Punkt</source>
        <translation>1 point</translation>
    </message>
    <message>
        <source>%1 Punkte</source>
        <translation>%1 points</translation>
    </message>
    <message>
        <source>%1: %2, %3: %4.</source>
        <translation>%1: %2, %3: %4.</translation>
    </message>
</context>
<context>
    <name>StartCheck</name>
    <message>
        <source>DLL konnte nicht geladen werden: %1</source>
        <translation>Could not load the DLL: %1</translation>
    </message>
    <message>
        <source>Datei Restgewinn konnte nicht erzeugt werden.</source>
        <translation>Could not create the engine&apos;s table file.</translation>
    </message>
    <message>
        <source>Fehler in Datei Restgewinn! Es fehlen %1 Zahlen.</source>
        <translation>Error in the engine&apos;s table file! %1 numbers are missing.</translation>
    </message>
</context>
<context>
    <name>StatisticsStore</name>
    <message>
        <source>Die Statistik konnte nicht geöffnet werden: %1</source>
        <translation>The statistics could not be opened: %1</translation>
    </message>
    <message>
        <source>Die Statistik konnte nicht gespeichert werden: %1</source>
        <translation>The statistics could not be saved: %1</translation>
    </message>
    <message>
        <source>Die Statistik konnte nicht gelesen werden: %1</source>
        <translation>The statistics could not be read: %1</translation>
    </message>
    <message>
        <source>Die Statistikdatei %1 stammt von einer neueren Version von Quintor.</source>
        <translation>The statistics file %1 comes from a newer version of Quintor.</translation>
    </message>
    <message>
        <source>Die Statistikdatei %1 ist beschädigt und konnte nicht beiseitegelegt werden.</source>
        <translation>The statistics file %1 is damaged and could not be moved aside.</translation>
    </message>
    <message>
        <source>Die Statistikdatei war beschädigt; sie liegt jetzt unter %1.</source>
        <translation>The statistics file was damaged; it has been moved to %1.</translation>
    </message>
</context>
<context>
    <name>StatisticsWindow</name>
    <message>
        <source>%1 Würfel, %2 Würfe, %3 Bonus ab %4</source>
        <translation>%1 dice, %2 rolls, %3 bonus at %4</translation>
    </message>
    <message>
        <source>, Quintor kein Full House</source>
        <translation>, Quintor no Full House</translation>
    </message>
    <message>
        <source>Statistik - Quintor</source>
        <translation>Statistics - Quintor</translation>
    </message>
    <message>
        <source>&amp;Spieler</source>
        <translation>&amp;Player</translation>
    </message>
    <message>
        <source>&amp;Regeln</source>
        <translation>&amp;Rules</translation>
    </message>
    <message>
        <source>Mittel</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>gestrichen</source>
        <translation>crossed out</translation>
    </message>
    <message>
        <source>Kategorien</source>
        <translation>Categories</translation>
    </message>
    <message>
        <source>Ver&amp;teilung</source>
        <translation>&amp;Totals</translation>
    </message>
    <message>
        <source>Ver&amp;lauf</source>
        <translation>Pro&amp;gress</translation>
    </message>
    <message>
        <source>R&amp;atgeber</source>
        <translation>A&amp;dvisor</translation>
    </message>
    <message>
        <source>&amp;Exportieren...</source>
        <translation>&amp;Export...</translation>
    </message>
    <message>
        <source>S&amp;chließen</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Noch kein Spiel unter diesen Regeln.</source>
        <translation>No game under these rules yet.</translation>
    </message>
    <message>
        <source>Spiele: %1
Mittel: %2
Bestes: %3
Schlechtestes: %4
Standardabweichung: %5
Bonus in %6 % der Spiele</source>
        <translation>Games: %1
Mean: %2
Best: %3
Worst: %4
Standard deviation: %5
Bonus in %6 % of the games</translation>
    </message>
    <message>
        <source>Ein perfekter Spieler: im Mittel %1</source>
        <translation>A perfect player: mean %1</translation>
    </message>
    <message>
        <source>Spiele</source>
        <translation>Games</translation>
    </message>
    <message>
        <source>Gesamtsummen</source>
        <translation>Grand totals</translation>
    </message>
    <message>
        <source>Mittel der letzten %1 Spiele</source>
        <translation>Mean of the last %1 games</translation>
    </message>
    <message>
        <source>Kosten je bewertetem Spiel (fallend ist gut)</source>
        <translation>Cost per rated game (falling is good)</translation>
    </message>
    <message>
        <source>Spiele exportieren</source>
        <translation>Export games</translation>
    </message>
    <message>
        <source>CSV-Dateien (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>Die Spiele konnten nicht exportiert werden: %1</source>
        <translation>The games could not be exported: %1</translation>
    </message>
    <message>
        <source>Spieler</source>
        <translation>Player</translation>
    </message>
    <message>
        <source>Regeln</source>
        <translation>Rules</translation>
    </message>
    <message>
        <source>Werte der Verteilung</source>
        <translation>Values of the distribution</translation>
    </message>
    <message>
        <source>Werte des Verlaufs</source>
        <translation>Values of the progress</translation>
    </message>
    <message>
        <source>Werte des Ratgebers</source>
        <translation>Values of the advisor</translation>
    </message>
    <message>
        <source>Pi mal Daumen: im Mittel %1 (ein Spiel)</source>
        <translation>Pi mal Daumen: mean %1 (1 game)</translation>
    </message>
    <message numerus="yes">
        <source>Pi mal Daumen: im Mittel %1 (%n Spiele)</source>
        <translation>
            <numerusform>Pi mal Daumen: mean %1 (%n game)</numerusform>
            <numerusform>Pi mal Daumen: mean %1 (%n games)</numerusform>
        </translation>
    </message>
    <message>
        <source>kein Spiel</source>
        <translation>no game</translation>
    </message>
    <message>
        <source>%1 bis %2: ein Spiel</source>
        <translation>%1 to %2: 1 game</translation>
    </message>
    <message numerus="yes">
        <source>%1 bis %2: %n Spiele</source>
        <translation>
            <numerusform>%1 to %2: %n game</numerusform>
            <numerusform>%1 to %2: %n games</numerusform>
        </translation>
    </message>
    <message>
        <source>Noch kein Spiel</source>
        <translation>No game yet</translation>
    </message>
    <message>
        <source>Spiel %1: Mittel %2</source>
        <translation>Game %1: mean %2</translation>
    </message>
    <message>
        <source>Bewertetes Spiel %1: Kosten %2</source>
        <translation>Rated game %1: cost %2</translation>
    </message>
    <message>
        <source>Noch kein bewertetes Spiel</source>
        <translation>No rated game yet</translation>
    </message>
    <message>
        <source>Es gibt keine Spiele zu exportieren.</source>
        <translation>There are no games to export.</translation>
    </message>
    <message>
        <source>Die Spiele wurden als %1 gespeichert.</source>
        <translation>The games were saved as %1.</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Quintor-Symbol</source>
        <translation>Quintor icon</translation>
    </message>
    <message>
        <source>© 2003–2026 Quintor-Team</source>
        <translation>© 2003–2026 Quintor Team</translation>
    </message>
    <message>
        <source>Teile des Programms basieren auf  Quintor 1.1 von den Quintor-Pionieren</source>
        <translation>Parts of the program are based on Quintor 1.1 by the Quintor Pioneers</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TEnterNameForm</name>
    <message>
        <source>Name eingeben</source>
        <translation>Enter your name</translation>
    </message>
    <message>
        <source>Du hast %d Punkte. Damit kommst Du auf Platz %1 der Bestenliste.</source>
        <translation>You scored %d points. That takes you to place %1 in the high scores.</translation>
    </message>
    <message>
        <source>&amp;Name</source>
        <translation>&amp;Name</translation>
    </message>
    <message>
        <source>&amp;Bemerkung</source>
        <translation>&amp;Comment</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>%1 ist am Zug.</source>
        <translation>It is %1&apos;s turn.</translation>
    </message>
    <message>
        <source>Der letzte Zug von %1 steht noch aus.</source>
        <translation>%1&apos;s last turn is still to come.</translation>
    </message>
    <message>
        <source>Soll er erst gespielt werden?</source>
        <translation>Shall it be played first?</translation>
    </message>
    <message>
        <source>Spieler </source>
        <translation>Player </translation>
    </message>
    <message>
        <source>Die Einstellungen konnten nicht gespeichert werden: </source>
        <translation>The settings could not be saved: </translation>
    </message>
    <message>
        <source>Würfel %1 %2</source>
        <translation>Die %1 moved %2</translation>
    </message>
    <message>
        <source>auf den Tisch</source>
        <translation>to the table</translation>
    </message>
    <message>
        <source>in den Becher</source>
        <translation>into the cup</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>&amp;Würfeln</source>
        <translation>&amp;Roll</translation>
    </message>
    <message>
        <source>Bitte die Würfel wählen (anklicken oder Taste 1 bis 6), mit denen gewürfelt werden soll.</source>
        <translation>Please choose the dice you want to roll (click them or press 1 to 6).</translation>
    </message>
    <message>
        <source>Bitte würfeln!</source>
        <translation>Please roll first!</translation>
    </message>
    <message>
        <source>%1 trägt %2 bei %3 ein.</source>
        <translation>%1 scores %2 in %3.</translation>
    </message>
    <message>
        <source> Spielende: %1 hat %2 Punkte.</source>
        <translation> Game over: %1 has %2 points.</translation>
    </message>
    <message>
        <source>&amp;Neu</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>Nam&amp;e</source>
        <translation>Nam&amp;e</translation>
    </message>
    <message>
        <source>Spieler 1</source>
        <translation>Player 1</translation>
    </message>
    <message>
        <source>Pi mal Daumen</source>
        <translation>Pi mal Daumen</translation>
    </message>
    <message>
        <source>Erwartungswertmaximierer</source>
        <translation>Erwartungswertmaximierer</translation>
    </message>
    <message>
        <source>Summe</source>
        <translation>Sum</translation>
    </message>
    <message>
        <source>Bonus</source>
        <translation>Bonus</translation>
    </message>
    <message>
        <source>Summe links</source>
        <translation>Upper total</translation>
    </message>
    <message>
        <source>Gesamtsumme</source>
        <translation>Grand total</translation>
    </message>
    <message>
        <source>V&amp;orschlag</source>
        <translation>S&amp;uggest</translation>
    </message>
    <message>
        <source>Eintrag</source>
        <translation>Entry</translation>
    </message>
    <message>
        <source>Neu|Neues Spiel starten</source>
        <translation>New|Start a new game</translation>
    </message>
    <message>
        <source>Highscore &amp;löschen...</source>
        <translation>&amp;Clear high scores...</translation>
    </message>
    <message>
        <source>Highscore löschen|Bestenliste löschen</source>
        <translation>Clear high scores|Clear the high score list</translation>
    </message>
    <message>
        <source>&amp;Würfel ansagen</source>
        <translation>Read out d&amp;ice</translation>
    </message>
    <message>
        <source>Würfel ansagen|Sagt die Würfel auf dem Tisch und im Becher an</source>
        <translation>Read out dice|Reads out the dice on the table and in the cup</translation>
    </message>
    <message>
        <source>Spielb&amp;latt ansagen</source>
        <translation>Read out &amp;score sheet</translation>
    </message>
    <message>
        <source>Spielblatt ansagen|Sagt jede Kategorie, die Summen und den Bonus an</source>
        <translation>Read out score sheet|Reads out every category, the totals and the bonus</translation>
    </message>
    <message>
        <source>&amp;Spiel</source>
        <translation>&amp;Game</translation>
    </message>
    <message>
        <source>Dateibefehle</source>
        <translation>Game commands</translation>
    </message>
    <message>
        <source>E&amp;xtras</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>&amp;Hilfe</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Hilfethemen</source>
        <translation>Help topics</translation>
    </message>
    <message>
        <source>Neu</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Sollen alle Einträge aus dem Highscore unwiederbringlich gelöscht werden?</source>
        <translation>Permanently delete all entries from the high scores?</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Computerspieler</source>
        <translation>Computer player</translation>
    </message>
    <message>
        <source>Schlägt vor, was behalten oder eingetragen wird</source>
        <translation>Suggests which dice to keep or where to score</translation>
    </message>
    <message>
        <source>Computereintrag</source>
        <translation>Computer&apos;s entry</translation>
    </message>
    <message>
        <source>Becher</source>
        <translation>Cup</translation>
    </message>
    <message>
        <source>Tisch</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Wurf %1 von %2</source>
        <translation>Roll %1 of %2</translation>
    </message>
    <message>
        <source>Augenbild </source>
        <translation>Die face </translation>
    </message>
    <message>
        <source>Würfel %1: %2</source>
        <translation>Die %1: %2</translation>
    </message>
    <message>
        <source>, im Becher</source>
        <translation>, in the cup</translation>
    </message>
    <message>
        <source>, auf dem Tisch</source>
        <translation>, on the table</translation>
    </message>
    <message>
        <source>leer</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>1 Punkt</source>
        <translation>1 point</translation>
    </message>
    <message>
        <source>%1 Punkte</source>
        <translation>%1 points</translation>
    </message>
    <message>
        <source>Wurf %1 von %2: %3</source>
        <translation>Roll %1 of %2: %3</translation>
    </message>
    <message>
        <source>Noch nicht gewürfelt, Wurf 1 von %1.</source>
        <translation>Not rolled yet, roll 1 of %1.</translation>
    </message>
    <message>
        <source>keiner</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Wurf %1 von %2. Auf dem Tisch: %3. Im Becher: %4.</source>
        <translation>Roll %1 of %2. On the table: %3. In the cup: %4.</translation>
    </message>
    <message>
        <source> eingetragen</source>
        <translation> scored</translation>
    </message>
    <message>
        <source>frei</source>
        <translation>open</translation>
    </message>
    <message>
        <source>frei, jetzt </source>
        <translation>open, now </translation>
    </message>
    <message>
        <source>Summen erst am Spielende.</source>
        <translation>Totals only at the end of the game.</translation>
    </message>
    <message>
        <source>Bonus erreicht</source>
        <translation>Bonus reached</translation>
    </message>
    <message>
        <source>Bonus fehlen %1</source>
        <translation>%1 more for the bonus</translation>
    </message>
    <message>
        <source>Summe oben %1, %2. Gesamt %3.</source>
        <translation>Upper sum %1, %2. Grand total %3.</translation>
    </message>
    <message>
        <source>Beginnt ein neues Spiel</source>
        <translation>Starts a new game</translation>
    </message>
    <message>
        <source>Lässt den Computer seinen Zug spielen</source>
        <translation>Lets the computer play its turn</translation>
    </message>
    <message>
        <source>Würfelt mit den Würfeln im Becher</source>
        <translation>Rolls the dice in the cup</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>none</translation>
    </message>
    <message>
        <source> Punkte</source>
        <translation> points</translation>
    </message>
    <message>
        <source>DLL konnte nicht geladen werden: </source>
        <translation>Could not load the DLL: </translation>
    </message>
    <message>
        <source>Funktion </source>
        <translation>Function </translation>
    </message>
    <message>
        <source>() ist nicht definert. DLL: </source>
        <translation>() is not defined. DLL: </translation>
    </message>
    <message>
        <source>Kann keinen Zug berechnen, da DLL nicht geladen wurde.</source>
        <translation>Cannot work out a move because the DLL was not loaded.</translation>
    </message>
    <message>
        <source>Datei Restgewinn wird eingelesen.</source>
        <translation>Reading the engine&apos;s table file.</translation>
    </message>
    <message>
        <source>Datei Restgewinn: Fehler beim Schreiben.</source>
        <translation>The engine&apos;s table file: error while writing.</translation>
    </message>
    <message>
        <source>Datei Restgewinn erfolgreich erzeugt.</source>
        <translation>The engine&apos;s table file has been created.</translation>
    </message>
    <message>
        <source>Datei Restgewinn konnte nicht erzeugt werden.</source>
        <translation>Could not create the engine&apos;s table file.</translation>
    </message>
    <message>
        <source>Vorschlag: behalten %1</source>
        <translation>Suggestion: keep %1</translation>
    </message>
    <message>
        <source>%1 behält %2.</source>
        <translation>%1 keeps %2.</translation>
    </message>
    <message>
        <source>Ein Spieler</source>
        <translation>One player</translation>
    </message>
    <message>
        <source>Spieler gegen Computer</source>
        <translation>Player against computer</translation>
    </message>
    <message>
        <source>Zwei Spieler</source>
        <translation>Two players</translation>
    </message>
    <message>
        <source>Demo</source>
        <translation>Demo</translation>
    </message>
    <message>
        <source>Modus: %1</source>
        <translation>Mode: %1</translation>
    </message>
    <message>
        <source>&amp;Dreierpasch</source>
        <translation>Three of a &amp;kind</translation>
    </message>
    <message>
        <source>Alle Augen zählen|Alle Würfel bis auf zwei haben gleiche Augenzahl, alle Augen zählen</source>
        <translation>Add up all dice|All dice but two show the same number, add up all dice</translation>
    </message>
    <message>
        <source>&amp;Viererpasch</source>
        <translation>&amp;Four of a kind</translation>
    </message>
    <message>
        <source>Alle Augen zählen|Alle Würfel bis auf einen haben gleiche Augenzahl, alle Augen zählen</source>
        <translation>Add up all dice|All dice but one show the same number, add up all dice</translation>
    </message>
    <message>
        <source>&amp;Full House</source>
        <translation>Fu&amp;ll House</translation>
    </message>
    <message>
        <source>25 Punkte|Full House, 25 Punkte</source>
        <translation>25 points|Full House, 25 points</translation>
    </message>
    <message>
        <source>&amp;Kleine Straße</source>
        <translation>S&amp;mall straight</translation>
    </message>
    <message>
        <source>30 Punkte|Alle Würfel bis auf einen zeigen aufeinanderfolgende Augenzahlen, 30 Punkte</source>
        <translation>30 points|All dice but one show consecutive numbers, 30 points</translation>
    </message>
    <message>
        <source>&amp;Große Straße</source>
        <translation>L&amp;arge straight</translation>
    </message>
    <message>
        <source>40 Punkte|Alle Würfel zeigen aufeinanderfolgende Augenzahlen, 40 Punkte</source>
        <translation>40 points|All dice show consecutive numbers, 40 points</translation>
    </message>
    <message>
        <source>&amp;Quintor</source>
        <translation>&amp;Quintor</translation>
    </message>
    <message>
        <source>50 Punkte|Alle Würfel haben gleiche Augenzahl, 50 Punkte</source>
        <translation>50 points|All dice show the same number, 50 points</translation>
    </message>
    <message>
        <source>&amp;Chance</source>
        <translation>&amp;Chance</translation>
    </message>
    <message>
        <source>Alle Augen zählen|Alle Augen zählen</source>
        <translation>Add up all dice|Add up all dice</translation>
    </message>
    <message>
        <source>Noch&amp;mal</source>
        <translation>&amp;Replay</translation>
    </message>
    <message>
        <source>Nochmal|Spiel mit denselben Würfen nochmal von vorne spielen</source>
        <translation>Replay|Play the game again from the start with the same rolls</translation>
    </message>
    <message>
        <source>&amp;Beenden</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>Beenden|Quintor beenden</source>
        <translation>Quit|Quit Quintor</translation>
    </message>
    <message>
        <source>&amp;Ein Spieler</source>
        <translation>&amp;One player</translation>
    </message>
    <message>
        <source>Ein Spieler|Spiel mit einem Spieler</source>
        <translation>One player|Game with one player</translation>
    </message>
    <message>
        <source>&amp;Spieler gegen Computer</source>
        <translation>&amp;Player against computer</translation>
    </message>
    <message>
        <source>Spieler - Computer|Spieler gegen Computer</source>
        <translation>Player against computer|Player against computer</translation>
    </message>
    <message>
        <source>&amp;Zwei Spieler</source>
        <translation>&amp;Two players</translation>
    </message>
    <message>
        <source>Zwei Spieler|Spiel mit zwei Spielern</source>
        <translation>Two players|Game with two players</translation>
    </message>
    <message>
        <source>&amp;Demo</source>
        <translation>&amp;Demo</translation>
    </message>
    <message>
        <source>Demo|Computer spielt alleine</source>
        <translation>Demo|The computer plays on its own</translation>
    </message>
    <message>
        <source>&amp;Optionen...</source>
        <translation>&amp;Options...</translation>
    </message>
    <message>
        <source>Optionen|Optionen</source>
        <translation>Options|Options</translation>
    </message>
    <message>
        <source>Highscore</source>
        <translation>High scores</translation>
    </message>
    <message>
        <source>Highscore|Bestenliste anzeigen</source>
        <translation>High scores|Show the high scores</translation>
    </message>
    <message>
        <source>Hilfe|Hilfe zu Quintor im Webbrowser anzeigen</source>
        <translation>Help|Show help on Quintor in the web browser</translation>
    </message>
    <message>
        <source>&amp;Info...</source>
        <translation>&amp;Info...</translation>
    </message>
    <message>
        <source>Info|Anzeige von Informationen, Versionsnummer und Copyright-Vermerk zu Quintor</source>
        <translation>Info|Shows information, the version number and the copyright notice of Quintor</translation>
    </message>
    <message>
        <source>&amp;Ratgeber</source>
        <translation>&amp;Advisor</translation>
    </message>
    <message>
        <source>Ratgeber|Zeigt nach jedem Wurf die besten Züge mit ihrem erwarteten Endergebnis</source>
        <translation>Advisor|Shows the best moves after each roll, with their expected final score</translation>
    </message>
    <message>
        <source>Eins</source>
        <translation>one</translation>
    </message>
    <message>
        <source>Zwei</source>
        <translation>two</translation>
    </message>
    <message>
        <source>Drei</source>
        <translation>three</translation>
    </message>
    <message>
        <source>Vier</source>
        <translation>four</translation>
    </message>
    <message>
        <source>Fünf</source>
        <translation>five</translation>
    </message>
    <message>
        <source>Sechs</source>
        <translation>six</translation>
    </message>
    <message>
        <source>Summe oben</source>
        <translation>Upper sum</translation>
    </message>
    <message>
        <source>Summe unten</source>
        <translation>Lower sum</translation>
    </message>
    <message>
        <source>Summe links, rechts wiederholt</source>
        <translation>Upper total, repeated on the right</translation>
    </message>
    <message>
        <source>Datei Restgewinn existiert noch nicht. Soll sie jetzt erzeugt werden (dauert ca. 1 Sekunde)?</source>
        <translation>The engine&apos;s table file does not exist yet. Create it now (takes about 1 second)?</translation>
    </message>
    <message>
        <source>Eintrag bei %1</source>
        <translation>Scored: %1</translation>
    </message>
    <message>
        <source>%1|Alle Würfel mit %1 zählen</source>
        <translation>%1|Add up all the %1</translation>
    </message>
    <message>
        <source>Vorschlag: Eintrag bei %1</source>
        <translation>Suggestion: score in %1</translation>
    </message>
    <message>
        <source>Vorschlag annehmen ?</source>
        <translation>Accept the suggestion?</translation>
    </message>
    <message>
        <source>Fehler in Datei Restgewinn! Es fehlen %1 Zahlen. Datei loeschen!</source>
        <translation>Error in the engine&apos;s table file! %1 numbers are missing. Delete the file!</translation>
    </message>
    <message>
        <source>&amp;Statistik...</source>
        <translation>&amp;Statistics...</translation>
    </message>
    <message>
        <source>Statistik|Zeigt Mittel, Verlauf und Kosten aller gespeicherten Spiele</source>
        <translation>Statistics|Shows the mean, progress and cost of all stored games</translation>
    </message>
    <message>
        <source>S&amp;tand ansagen</source>
        <translation>Read out st&amp;anding</translation>
    </message>
    <message>
        <source>Stand ansagen|Sagt die Gesamtsumme jedes Spielers an</source>
        <translation>Read out standing|Reads out each player&apos;s grand total</translation>
    </message>
    <message>
        <source>Dein Spielblatt</source>
        <translation>Your score sheet</translation>
    </message>
    <message>
        <source>Spielblatt von %1</source>
        <translation>Score sheet of %1</translation>
    </message>
    <message>
        <source>Stand: Summen erst am Spielende.</source>
        <translation>Standing: totals only at the end of the game.</translation>
    </message>
    <message>
        <source>Du %1</source>
        <translation>You %1</translation>
    </message>
    <message>
        <source>Stand: %1</source>
        <translation>Standing: %1</translation>
    </message>
    <message>
        <source>Vorschlag: %1 bei %2</source>
        <translation>Proposal: %1 for %2</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>&amp;Geschwindigkeit</source>
        <translation>S&amp;peed</translation>
    </message>
    <message>
        <source>&amp;Neu</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Würfeln</source>
        <translation>&amp;Roll</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>Du bist dran.</source>
        <translation>Your turn.</translation>
    </message>
</context>
<context>
    <name>TFormDemo</name>
    <message>
        <source>Demo</source>
        <translation>Demo</translation>
    </message>
    <message>
        <source>&amp;Name</source>
        <translation>&amp;Name</translation>
    </message>
    <message>
        <source>Pi mal Daumen</source>
        <translation>Pi mal Daumen</translation>
    </message>
    <message>
        <source>Erwartungswertmaximierer</source>
        <translation>Erwartungswertmaximierer</translation>
    </message>
    <message>
        <source>&amp;Geschwindigkeit</source>
        <translation>S&amp;peed</translation>
    </message>
    <message>
        <source>Highscore</source>
        <translation>High scores</translation>
    </message>
    <message>
        <source>am Spiel&amp;ende anhalten</source>
        <translation>Stop at the &amp;end of the game</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>THighForm</name>
    <message>
        <source>Highscore</source>
        <translation>High scores</translation>
    </message>
    <message>
        <source>Platz %1: </source>
        <translation>Rank %1: </translation>
    </message>
    <message>
        <source>frei</source>
        <translation>empty</translation>
    </message>
    <message>
        <source> Punkt</source>
        <translation> point</translation>
    </message>
    <message>
        <source> Punkte</source>
        <translation> points</translation>
    </message>
    <message>
        <source>Die Bestenliste konnte nicht gespeichert werden: </source>
        <translation>The high scores could not be saved: </translation>
    </message>
</context>
<context>
    <name>TInputsDlg</name>
    <message>
        <source>Quintor Vorgaben</source>
        <translation>Quintor options</translation>
    </message>
    <message>
        <source>&amp;Computercha&amp;rakter</source>
        <translation>&amp;Computer cha&amp;racter</translation>
    </message>
    <message>
        <source>Pi mal Daumen</source>
        <translation>Pi mal Daumen</translation>
    </message>
    <message>
        <source>Erwartungswertmaximierer</source>
        <translation>Erwartungswertmaximierer</translation>
    </message>
    <message>
        <source>Spielregeln</source>
        <translation>Game rules</translation>
    </message>
    <message>
        <source>A&amp;nzahl der Würfel</source>
        <translation>&amp;Number of dice</translation>
    </message>
    <message>
        <source>&amp;Jeder darf</source>
        <translation>Each player &amp;may</translation>
    </message>
    <message>
        <source>%1 x würfeln</source>
        <translation>roll %1x</translation>
    </message>
    <message>
        <source>&amp;Bonus ab</source>
        <translation>&amp;Bonus at</translation>
    </message>
    <message>
        <source>B&amp;onus bei %d oder mehr</source>
        <translation>Bon&amp;us for %d or more</translation>
    </message>
    <message>
        <source>&amp;Quintor zählt auch als Full House</source>
        <translation>&amp;Quintor also counts as Full House</translation>
    </message>
    <message>
        <source>Modus</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>&amp;ein Spieler</source>
        <translation>one &amp;player</translation>
    </message>
    <message>
        <source>&amp;zwei Spieler</source>
        <translation>&amp;two players</translation>
    </message>
    <message>
        <source>ein Spieler, ein &amp;Computergegner</source>
        <translation>&amp;against the computer</translation>
    </message>
    <message>
        <source>&amp;Demo</source>
        <translation>&amp;Demo</translation>
    </message>
    <message>
        <source>&amp;Auswertung</source>
        <translation>&amp;Scoring</translation>
    </message>
    <message>
        <source>Nach jedem Zug</source>
        <translation>After each turn</translation>
    </message>
    <message>
        <source>Am Spielende</source>
        <translation>At game end</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1 Punkten</source>
        <translation>%1 points</translation>
    </message>
</context>
</TS>
