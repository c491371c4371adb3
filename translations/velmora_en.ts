<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="de_DE">
<context>
    <name>AafFormat</name>
    <message>
        <source>Die #A93-Zeile hat %1 statt 7 Felder</source>
        <translation>The #A93 line has %1 fields instead of 7</translation>
    </message>
    <message>
        <source>Unbekannte Kalenderangabe „%1“, das Datum gilt nach der Kalenderreform als gregorianisch</source>
        <translation>Unknown calendar mark “%1”; the date counts as Gregorian after the calendar reform</translation>
    </message>
    <message>
        <source>Das Datum „%1“ ist ungültig</source>
        <translation>The date “%1” is invalid</translation>
    </message>
    <message>
        <source>Die Uhrzeit „%1“ ist ungültig</source>
        <translation>The time “%1” is invalid</translation>
    </message>
    <message>
        <source>Keine #B93-Zeile: Koordinaten und Zeitzone fehlen</source>
        <translation>No #B93 line: coordinates and time zone are missing</translation>
    </message>
    <message>
        <source>Die #B93-Zeile hat %1 statt 5 Felder</source>
        <translation>The #B93 line has %1 fields instead of 5</translation>
    </message>
    <message>
        <source>Der Julianische Tag „%1“ ist ungültig</source>
        <translation>The Julian day “%1” is invalid</translation>
    </message>
    <message>
        <source>Die Breite „%1“ ist ungültig</source>
        <translation>The latitude “%1” is invalid</translation>
    </message>
    <message>
        <source>Die Länge „%1“ ist ungültig</source>
        <translation>The longitude “%1” is invalid</translation>
    </message>
    <message>
        <source>Unbekannte Sommerzeit-Angabe „%1“, keine Sommerzeit angenommen</source>
        <translation>Unknown summer-time mark “%1”; no summer time assumed</translation>
    </message>
    <message>
        <source>Die Zeitzone „%1“ ist ungültig</source>
        <translation>The time zone “%1” is invalid</translation>
    </message>
    <message>
        <source>Das Geburtsdatum fehlt</source>
        <translation>The birth date is missing</translation>
    </message>
    <message>
        <source>Julianischer Tag und Uhrzeit mit Zone passen nicht zusammen (Zone und Sommerzeit %1, nach dem Julianischen Tag %2): der Julianische Tag gilt</source>
        <translation>Julian day and clock time with zone disagree (zone and summer time %1, by the Julian day %2): the Julian day wins</translation>
    </message>
    <message>
        <source>Die Uhrzeit fehlt und wurde aus dem Julianischen Tag bestimmt</source>
        <translation>The time is missing and was taken from the Julian day</translation>
    </message>
    <message>
        <source>Die Uhrzeit fehlt</source>
        <translation>The time is missing</translation>
    </message>
    <message>
        <source>Die Zeitzone fehlt, und es gibt keinen Julianischen Tag</source>
        <translation>The time zone is missing, and there is no Julian day</translation>
    </message>
    <message>
        <source>Unbekannte Zeitzone „%1“ nicht übernommen</source>
        <translation>Unknown time zone “%1” not taken</translation>
    </message>
    <message numerus="yes">
        <source>%n Zeile(n) außerhalb eines Datensatzes übergangen</source>
        <translation>
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Der Julianische Tag „%1“ liegt außerhalb der Jahre 1 bis 9999</source>
        <translation>The Julian day “%1” lies outside the years 1 to 9999</translation>
    </message>
</context>
<context>
    <name>AnalysisHelp</name>
    <message>
        <source>Auswertung des Horoskops</source>
        <translation>Chart analysis</translation>
    </message>
    <message>
        <source>Figuren</source>
        <translation>Patterns</translation>
    </message>
    <message>
        <source>Die Liste &amp;quot;Figuren&amp;quot; zeigt die Aspektfiguren aus den Aspekten des Horoskops, mit den Orben und Schaltern der Aspekt-Einstellungen: Großes Trigon (drei Körper, jeder im Trigon zu den beiden anderen), T-Quadrat (zwei Körper in Opposition, beide im Quadrat zu einem dritten), Großes Kreuz (zwei Oppositionen, jeder Körper im Quadrat zu beiden der anderen), Yod (zwei Körper im Sextil, beide im Quincunx zu einem dritten), Drachen (ein Großes Trigon und ein vierter Körper in Opposition zu einer Ecke und im Sextil zu den beiden anderen), Mystisches Rechteck (zwei Oppositionen, deren Enden durch zwei Sextile und zwei Trigone verbunden sind) und Stellium (jede größte Gruppe von mindestens drei Körpern, die alle untereinander in Konjunktion stehen). Eine Figur, die in einer größeren anderen Art steckt, wird als deren Teil genannt. Ein Klick auf eine Figur hebt ihre Körper und Linien in der Grafik hervor.</source>
        <translation>The list &amp;quot;Patterns&amp;quot; shows the aspect patterns formed by the chart&apos;s aspects, with the orbs and switches of the aspect settings: Grand Trine (three bodies, each trine the other two), T-Square (two bodies in opposition, both square a third), Grand Cross (two oppositions, each body square both bodies of the other), Yod (two bodies in sextile, both quincunx a third), Kite (a grand trine and a fourth body opposite one corner and sextile the other two), Mystic Rectangle (two oppositions whose ends are joined by two sextiles and two trines) and Stellium (every largest group of at least three bodies all conjunct each other). A pattern that lies inside a larger one of another kind is named as part of it. A click on a pattern highlights its bodies and lines in the wheel.</translation>
    </message>
    <message>
        <source>Deklinationen</source>
        <translation>Declinations</translation>
    </message>
    <message>
        <source>Für jeden Körper ekliptikale Breite, Geschwindigkeit (Grad pro Tag) und Deklination. Zwei Körper stehen parallel, wenn ihre Deklinationen innerhalb des Orbis gleich sind, kontraparallel, wenn sie gleich groß mit entgegengesetztem Vorzeichen sind. Ein Körper steht außerhalb der Grenzen, wenn seine Deklination dem Betrag nach größer ist als die Schiefe der Ekliptik dieses Zeitpunkts.</source>
        <translation>For every body its ecliptic latitude, speed (degrees per day) and declination. Two bodies are parallel when their declinations are equal within the orb, contraparallel when they are equal in size with opposite signs. A body is out of bounds when its declination is larger in size than the obliquity of the ecliptic at that moment.</translation>
    </message>
    <message>
        <source>Würden und Dispositoren</source>
        <translation>Dignities and dispositors</translation>
    </message>
    <message>
        <source>Für Sonne bis Pluto die Würde nach dem Zeichen: Domizil (im eigenen Zeichen), Erhöhung, Exil (im Zeichen gegenüber dem eigenen), Fall (gegenüber der Erhöhung) oder peregrin. Die Herrscher sind modern (Pluto herrscht über Skorpion, Uranus über Wassermann, Neptun über Fische) oder klassisch (Mars, Saturn und Jupiter), einstellbar. Der Dispositor eines Körpers ist der Herrscher seines Zeichens; enden alle Ketten in einem Körper im eigenen Zeichen, ist er der Enddispositor. Zwei Körper im Zeichen des jeweils anderen stehen in gegenseitiger Rezeption. Die Zeichnung unter der Liste zeigt die Ketten als Pfeile zum Dispositor.</source>
        <translation>For Sun to Pluto the dignity by sign: domicile (in its own sign), exaltation, detriment (in the sign opposite its own), fall (opposite its exaltation) or peregrine. The rulers are modern (Pluto rules Scorpio, Uranus Aquarius, Neptune Pisces) or traditional (Mars, Saturn and Jupiter), a setting. A body&apos;s dispositor is the ruler of its sign; when every chain ends in one body in its own sign, that body is the final dispositor. Two bodies each in the other&apos;s sign are in mutual reception. The drawing below the list shows the chains as arrows to the dispositor.</translation>
    </message>
    <message>
        <source>Glückspunkt und Geistpunkt</source>
        <translation>Lot of Fortune and Lot of Spirit</translation>
    </message>
    <message>
        <source>Ein Taghoroskop hat die Sonne über dem Horizont, auf der Seite des MC der Achse Aszendent – Deszendent. Glückspunkt am Tag: Aszendent + Mond − Sonne, in der Nacht Aszendent + Sonne − Mond; der Geistpunkt umgekehrt. Beide stehen mit Zeichen, Grad und Haus am Ende der Positionsliste.</source>
        <translation>A day chart has the Sun above the horizon, on the MC&apos;s side of the ascendant – descendant axis. Lot of Fortune by day: ascendant + Moon − Sun, by night ascendant + Sun − Moon; the Lot of Spirit the other way round. Both stand with sign, degree and house at the end of the position list.</translation>
    </message>
    <message>
        <source>Fixsterne</source>
        <translation>Fixed stars</translation>
    </message>
    <message>
        <source>Die Sterne des Sternkatalogs der Ephemeriden, die heller als Größe 2,0 sind, dazu die fünfzehn Behenischen Sterne, mit ihren Positionen zum Zeitpunkt des Horoskops. Ein Stern wird genannt, wenn seine Länge innerhalb des Orbis (Voreinstellung 1°, höchstens 2°) bei einem Körper, dem Aszendenten oder dem MC liegt.</source>
        <translation>The stars of the ephemeris&apos; star catalogue brighter than magnitude 2.0, plus the fifteen Behenian stars, with their positions at the chart&apos;s moment. A star is named when its longitude lies within the orb (default 1°, at most 2°) of a body, the ascendant or the MC.</translation>
    </message>
    <message>
        <source>Einstellungen der Auswertung</source>
        <translation>Settings of the analysis</translation>
    </message>
    <message>
        <source>Unter &amp;quot;Horoskop → Analyse…&amp;quot; werden der Orbis der Parallelen und Kontraparallelen (Voreinstellung 1°), der Orbis der Fixsterne (Voreinstellung 1°, höchstens 2°), die Herrscher von Skorpion, Wassermann und Fische (modern oder klassisch) und der Mond ohne Kurs eingestellt: ob er auch Aspekte zu Uranus, Neptun und Pluto zählt (Voreinstellung: ja). Die Werte stehen in der Datei &amp;quot;velmora-options.json&amp;quot; des Daten-Verzeichnisses; offene Horoskope zeigen ihre Listen sofort mit den neuen Werten.</source>
        <translation>&amp;quot;Chart → Analysis…&amp;quot; sets the orb of parallels and contraparallels (default 1°), the orb of the fixed stars (default 1°, at most 2°), the rulers of Scorpio, Aquarius and Pisces (modern or traditional) and the void-of-course Moon: whether it counts aspects to Uranus, Neptune and Pluto too (default: yes). The values are kept in the file &amp;quot;velmora-options.json&amp;quot; of the data directory; open charts show their lists with the new values at once.</translation>
    </message>
    <message>
        <source>Auswertung und Aspektgitter im Ausdruck</source>
        <translation>Analysis and aspect grid in the printout</translation>
    </message>
    <message>
        <source>Der Ausdruck (und velmora-cli print) trägt nach den Koordinaten die Auswertung und danach das Aspektgitter: das Dreieck eines Horoskops oder bei zwei Ringen das volle Gitter, in jedem Feld das Aspektsymbol in der Druckfarbe des Aspekts, darunter der Orb in Grad und Minuten und &amp;quot;a&amp;quot; (zunehmend) oder &amp;quot;s&amp;quot; (abnehmend).</source>
        <translation>The printout (and velmora-cli print) carries the analysis after the coordinates and then the aspect grid: the triangle of a chart or, with two rings, the full grid; in each cell the aspect glyph in the aspect&apos;s print colour, below it the orb in degrees and minutes and &amp;quot;a&amp;quot; (applying) or &amp;quot;s&amp;quot; (separating).</translation>
    </message>
</context>
<context>
    <name>AnalysisNames</name>
    <message>
        <source>Großes Trigon</source>
        <translation>Grand Trine</translation>
    </message>
    <message>
        <source>T-Quadrat</source>
        <translation>T-Square</translation>
    </message>
    <message>
        <source>Großes Kreuz</source>
        <translation>Grand Cross</translation>
    </message>
    <message>
        <source>Yod</source>
        <translation>Yod</translation>
    </message>
    <message>
        <source>Drachen</source>
        <translation>Kite</translation>
    </message>
    <message>
        <source>Mystisches Rechteck</source>
        <translation>Mystic Rectangle</translation>
    </message>
    <message>
        <source>Stellium</source>
        <translation>Stellium</translation>
    </message>
    <message>
        <source>Parallel</source>
        <translation>Parallel</translation>
    </message>
    <message>
        <source>Kontraparallel</source>
        <translation>Contraparallel</translation>
    </message>
    <message>
        <source>Domizil</source>
        <translation>domicile</translation>
    </message>
    <message>
        <source>Erhöhung</source>
        <translation>exaltation</translation>
    </message>
    <message>
        <source>Exil</source>
        <translation>detriment</translation>
    </message>
    <message>
        <source>Fall</source>
        <translation>fall</translation>
    </message>
    <message>
        <source>peregrin</source>
        <translation>peregrine</translation>
    </message>
    <message>
        <source>Taghoroskop</source>
        <translation>day chart</translation>
    </message>
    <message>
        <source>Nachthoroskop</source>
        <translation>night chart</translation>
    </message>
    <message>
        <source>Glückspunkt</source>
        <translation>Lot of Fortune</translation>
    </message>
    <message>
        <source>Geistpunkt</source>
        <translation>Lot of Spirit</translation>
    </message>
    <message>
        <source>außerhalb der Grenzen</source>
        <translation>out of bounds</translation>
    </message>
</context>
<context>
    <name>AnalysisOutput</name>
    <message>
        <source>Aszendent</source>
        <translation>Ascendant</translation>
    </message>
    <message>
        <source>Medium Coeli</source>
        <translation>Midheaven</translation>
    </message>
    <message>
        <source>Haus %1</source>
        <translation>House %1</translation>
    </message>
    <message>
        <source>  keine
</source>
        <translation>  none
</translation>
    </message>
    <message>
        <source>
Figuren:
</source>
        <translation>
Patterns:
</translation>
    </message>
    <message>
        <source> (Teil von: %1 %2)</source>
        <translation> (part of: %1 %2)</translation>
    </message>
    <message>
        <source>
Deklinationen (Schiefe der Ekliptik %1°):
</source>
        <translation>
Declinations (obliquity of the ecliptic %1°):
</translation>
    </message>
    <message>
        <source>  %1 Breite %2° Geschwindigkeit %3°/Tag Deklination %4°%5
</source>
        <translation>  %1 latitude %2° speed %3°/day declination %4°%5
</translation>
    </message>
    <message>
        <source>
Parallelen:
</source>
        <translation>
Parallels:
</translation>
    </message>
    <message>
        <source>  %1 %2 %3 Orbis %4°
</source>
        <translation>  %1 %2 %3 orb %4°
</translation>
    </message>
    <message>
        <source>
Würden und Dispositoren:
</source>
        <translation>
Dignities and dispositors:
</translation>
    </message>
    <message>
        <source>  %1 %2 Dispositor %3
</source>
        <translation>  %1 %2 dispositor %3
</translation>
    </message>
    <message>
        <source>  Enddispositor: %1
</source>
        <translation>  Final dispositor: %1
</translation>
    </message>
    <message>
        <source>keiner</source>
        <translation>none</translation>
    </message>
    <message>
        <source>  Gegenseitige Rezeption: %1
</source>
        <translation>  Mutual reception: %1
</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>none</translation>
    </message>
    <message>
        <source>
Lose (%1):
</source>
        <translation>
Lots (%1):
</translation>
    </message>
    <message>
        <source>
Fixsterne:
</source>
        <translation>
Fixed stars:
</translation>
    </message>
    <message>
        <source>%1 (Orbis %2°)</source>
        <translation>%1 (orb %2°)</translation>
    </message>
    <message>
        <source>  %1 %2 Größe %3: %4
</source>
        <translation>  %1 %2 magnitude %3: %4
</translation>
    </message>
</context>
<context>
    <name>AnalysisPage</name>
    <message>
        <source>Figuren</source>
        <translation>Patterns</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Deklinationen (Schiefe %1)</source>
        <translation>Declinations (obliquity %1)</translation>
    </message>
    <message>
        <source>Parallelen (Orbis %1)</source>
        <translation>Parallels (orb %1)</translation>
    </message>
    <message>
        <source>Würden</source>
        <translation>Dignities</translation>
    </message>
    <message>
        <source>%1: %2, Dispositor %3</source>
        <translation>%1: %2, dispositor %3</translation>
    </message>
    <message>
        <source>Enddispositor: %1</source>
        <translation>Final dispositor: %1</translation>
    </message>
    <message>
        <source>keiner</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Gegenseitige Rezeption: %1</source>
        <translation>Mutual reception: %1</translation>
    </message>
    <message>
        <source>Lose (%1)</source>
        <translation>Lots (%1)</translation>
    </message>
    <message>
        <source>Fixsterne (Orbis %1)</source>
        <translation>Fixed stars (orb %1)</translation>
    </message>
</context>
<context>
    <name>AspectGridPage</name>
    <message>
        <source>Aspektgitter</source>
        <translation>Aspect Grid</translation>
    </message>
    <message>
        <source>Zeilen: %1 – Spalten: %2</source>
        <translation>Rows: %1 – columns: %2</translation>
    </message>
    <message>
        <source>Orb: Abstand vom genauen Winkel in Grad und Minuten; a = zunehmend (applikativ), s = abnehmend (separativ)</source>
        <translation>Orb: distance from the exact angle in degrees and minutes; a = applying, s = separating</translation>
    </message>
</context>
<context>
    <name>AtomicFile</name>
    <message>
        <source>Kann Datei nicht schreiben: %1 (%2)</source>
        <translation>Cannot write file: %1 (%2)</translation>
    </message>
</context>
<context>
    <name>BatchCommand</name>
    <message>
        <source>Kann die Standardeingabe nicht lesen</source>
        <translation>Cannot read the standard input</translation>
    </message>
    <message>
        <source>Kann Datei nicht öffnen: %1</source>
        <translation>Cannot open file: %1</translation>
    </message>
    <message>
        <source>--batch braucht eine Datei oder - für die Standardeingabe</source>
        <translation>--batch needs a file or - for the standard input</translation>
    </message>
    <message>
        <source>%1 von %2 Horoskopen</source>
        <translation>%1 of %2 charts</translation>
    </message>
</context>
<context>
    <name>BirthInput</name>
    <message>
        <source>Geburtsdaten des Partners fehlen: %1 (oder --partner-person angeben)</source>
        <translation>The partner&apos;s birth data is missing: %1 (or give --partner-person)</translation>
    </message>
    <message>
        <source>Geburtsdaten fehlen: %1 (oder --person angeben)</source>
        <translation>Birth data missing: %1 (or give --person)</translation>
    </message>
    <message>
        <source>Keine Person gefunden für „%1“ in %2</source>
        <translation>No person found for “%1” in %2</translation>
    </message>
    <message>
        <source>Ungültiger Kalender für --%1: „%2“ (erwartet gregorian, julian oder auto)</source>
        <translation>Invalid calendar for --%1: “%2” (expected gregorian, julian or auto)</translation>
    </message>
    <message>
        <source>Den %1 gibt es nicht: auf den 4.10.1582 (julianisch) folgte der 15.10.1582 (gregorianisch)</source>
        <translation>%1 does not exist: 4.10.1582 (Julian) was followed by 15.10.1582 (Gregorian)</translation>
    </message>
    <message>
        <source>Ungültiges Datum für --%1: „%2“ (erwartet JJJJ-MM-TT)</source>
        <translation>Invalid date for --%1: “%2” (expected YYYY-MM-DD)</translation>
    </message>
    <message>
        <source>Ungültiger Wert für --%1: „%2“ (erwartet earlier oder later)</source>
        <translation>Invalid value for --%1: “%2” (expected earlier or later)</translation>
    </message>
    <message>
        <source>Kein Ort gefunden für „%1“ in %2</source>
        <translation>No place found for “%1” in %2</translation>
    </message>
    <message>
        <source>Die Option --%1 braucht einen Ortsnamen</source>
        <translation>The option --%1 needs a place name</translation>
    </message>
    <message>
        <source>Unbekannte Zeitzone für --%1: „%2“ (erwartet eine IANA-Kennung wie Europe/Berlin)</source>
        <translation>Unknown time zone for --%1: “%2” (expected an IANA id such as Europe/Berlin)</translation>
    </message>
    <message>
        <source>%1 %2 in %3: %4 --%5 earlier oder later wählt eine.</source>
        <translation>%1 %2 in %3: %4 --%5 earlier or later picks one.</translation>
    </message>
    <message>
        <source>Die Option --%1 wirkt nur zusammen mit --%2</source>
        <translation>The option --%1 only acts together with --%2</translation>
    </message>
    <message>
        <source>Die Option --%1 wirkt nur zusammen mit --%2 oder --%3</source>
        <translation>The option --%1 only acts together with --%2 or --%3</translation>
    </message>
    <message>
        <source>Geburtsdaten:
  --date JJJJ-MM-TT     Geburtsdatum (Kalender nach --calendar)
  --calendar gregorian|julian|auto
                        Kalender von --date (Voreinstellung gregorian;
                        auto = julianisch vor dem 15.10.1582)
  --time HH:MM          Geburtszeit, Ortszeit
  --zone STUNDEN        Zeitzone, östlich von Greenwich positiv (z. B. 1, -5, 5.5)
  --dst STUNDEN         Sommerzeit-Verschiebung (Voreinstellung 0)
  --tz ID               IANA-Zeitzone (z. B. Europe/Berlin): --zone und --dst werden aus
                        der Ortszeit berechnet, vor der Zonenzeit die Ortszeit der Länge;
                        ausdrücklich angegebene --zone/--dst gehen vor
  --at ORT              bester Ort der Ortssuche in den Ortsdateien (wie im Dialog
                        „Ort suchen“; auch weitere Namen wie Munich): Name, Land,
                        Länge, Breite und Zeitzone
  --ambiguous earlier|later
                        bei einer übersprungenen oder doppelten Stunde die Verschiebung
                        vor (earlier) oder nach (later) der Umstellung
  --lon GRAD            geographische Länge, Osten positiv
  --lat GRAD            geographische Breite, Norden positiv
  --first-name TEXT  --surname TEXT  --place TEXT  --country CODE
  --house CODE          Häusersystem 0..13 (Voreinstellung 1, Placidus)
  --person TEXT         erste Person der Personendatei, deren Name oder Vorname
                        mit TEXT beginnt; weitere Angaben überschreiben ihre Daten
Negative Werte dürfen direkt folgen (--zone -3.5) oder angehängt werden (--zone=-3.5).
</source>
        <translation>Birth data:
  --date YYYY-MM-DD     birth date (calendar of --calendar)
  --calendar gregorian|julian|auto
                        calendar of --date (default gregorian;
                        auto = Julian before 15.10.1582)
  --time HH:MM          birth time, local clock time
  --zone HOURS          time zone, east of Greenwich positive (e.g. 1, -5, 5.5)
  --dst HOURS           summer-time offset (default 0)
  --tz ID               IANA time zone (e.g. Europe/Berlin): --zone and --dst are computed
                        from the local time, before zone time the local mean time of the
                        longitude; --zone/--dst given explicitly win
  --at PLACE            best place of the place search in the place files (as in the
                        dialog &quot;Search Place&quot;; other names such as Munich too): name,
                        country, longitude, latitude and time zone
  --ambiguous earlier|later
                        for a skipped or repeated hour the offset before (earlier) or
                        after (later) the change
  --lon DEG             geographic longitude, east positive
  --lat DEG             geographic latitude, north positive
  --first-name TEXT  --surname TEXT  --place TEXT  --country CODE
  --house CODE          house system 0..13 (default 1, Placidus)
  --person TEXT         first person of the person file whose surname or first name
                        begins with TEXT; further options override its data
Negative values may follow directly (--zone -3.5) or be attached (--zone=-3.5).
</translation>
    </message>
    <message>
        <source>Kein Ort heißt „%1“; genommen wurde %2 (%3, Breite %4, Länge %5)</source>
        <translation>No place is named “%1”; took %2 (%3, latitude %4, longitude %5)</translation>
    </message>
</context>
<context>
    <name>BirthTimeZone</name>
    <message>
        <source>West</source>
        <translation>West</translation>
    </message>
    <message>
        <source>Ost</source>
        <translation>East</translation>
    </message>
    <message>
        <source>von Hand eingegeben</source>
        <translation>entered by hand</translation>
    </message>
    <message>
        <source>Ortszeit von %1</source>
        <translation>local mean time of %1</translation>
    </message>
    <message>
        <source>doppelte Sommerzeit</source>
        <translation>double summer time</translation>
    </message>
    <message>
        <source>Sommerzeit</source>
        <translation>summer time</translation>
    </message>
    <message>
        <source>Normalzeit</source>
        <translation>standard time</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1, %2 (%3)</source>
        <translation>%1, %2 (%3)</translation>
    </message>
    <message>
        <source>Diese Uhrzeit gab es nicht: die Uhr wurde vorgestellt. Möglich sind die Verschiebung vor der Umstellung %1 oder danach %2.</source>
        <translation>This clock time did not exist: the clocks were put forward. Possible are the offset before the change %1 or the one after it %2.</translation>
    </message>
    <message>
        <source>Diese Uhrzeit gab es zweimal: die Uhr wurde zurückgestellt. Möglich sind die Verschiebung vor der Umstellung %1 (die frühere Stunde) oder danach %2 (die spätere).</source>
        <translation>This clock time occurred twice: the clocks were put back. Possible are the offset before the change %1 (the earlier hour) or the one after it %2 (the later one).</translation>
    </message>
    <message>
        <source>Unbekannte Zeitzone: „%1“</source>
        <translation>Unknown time zone: “%1”</translation>
    </message>
    <message>
        <source>Ungültiges Datum, Uhrzeit oder Länge</source>
        <translation>Invalid date, time or longitude</translation>
    </message>
    <message>
        <source>Die Verschiebung für %1 %2 in %3 ist nicht bestimmbar</source>
        <translation>The offset for %1 %2 in %3 cannot be determined</translation>
    </message>
    <message>
        <source>Zeitzone</source>
        <translation>Time zone</translation>
    </message>
    <message>
        <source>Verschiebung gesamt</source>
        <translation>Total offset</translation>
    </message>
    <message>
        <source>Weltzeit (UT)</source>
        <translation>Universal time (UT)</translation>
    </message>
    <message>
        <source>Sommerzeit</source>
        <comment>label of the summer-time row of the birth data</comment>
        <translation>Summer time</translation>
    </message>
    <message>
        <source>Herkunft</source>
        <translation>Origin</translation>
    </message>
</context>
<context>
    <name>ButtonRow</name>
    <message>
        <source>Standard</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CalendarCommand</name>
    <message>
        <source>Ungültiges Datum für --%1: „%2“ (erwartet JJJJ-MM-TT oder JJJJ-MM-TTTHH:MM)</source>
        <translation>Invalid date for --%1: “%2” (expected YYYY-MM-DD or YYYY-MM-DDTHH:MM)</translation>
    </message>
    <message>
        <source>%1  %2 tritt in %3 ein%4</source>
        <translation>%1  %2 enters %3%4</translation>
    </message>
    <message>
        <source> (rückläufig)</source>
        <translation> (retrograde)</translation>
    </message>
    <message>
        <source>%1  %2 wird %3 bei %4</source>
        <translation>%1  %2 turns %3 at %4</translation>
    </message>
    <message>
        <source>rückläufig</source>
        <translation>retrograde</translation>
    </message>
    <message>
        <source>direktläufig</source>
        <translation>direct</translation>
    </message>
    <message>
        <source>Neumond</source>
        <translation>New moon</translation>
    </message>
    <message>
        <source>Erstes Viertel</source>
        <translation>First quarter</translation>
    </message>
    <message>
        <source>Vollmond</source>
        <translation>Full moon</translation>
    </message>
    <message>
        <source>Letztes Viertel</source>
        <translation>Last quarter</translation>
    </message>
    <message>
        <source>%1  %2 bei %3</source>
        <translation>%1  %2 at %3</translation>
    </message>
    <message>
        <source>totale</source>
        <translation>total</translation>
    </message>
    <message>
        <source>ringförmige</source>
        <translation>annular</translation>
    </message>
    <message>
        <source>hybride</source>
        <translation>hybrid</translation>
    </message>
    <message>
        <source>partielle</source>
        <translation>partial</translation>
    </message>
    <message>
        <source>Halbschatten-</source>
        <translation>penumbral</translation>
    </message>
    <message>
        <source>%1  %2 %3 bei %4</source>
        <translation>%1  %2 %3 at %4</translation>
    </message>
    <message>
        <source>Sonnenfinsternis</source>
        <translation>solar eclipse</translation>
    </message>
    <message>
        <source>Mondfinsternis</source>
        <translation>lunar eclipse</translation>
    </message>
    <message>
        <source>%1  Mond ohne Kurs bis %2 (Eintritt in %3)</source>
        <translation>%1  Moon void of course until %2 (enters %3)</translation>
    </message>
    <message>
        <source>%1  %2</source>
        <translation>%1  %2</translation>
    </message>
    <message>
        <source>Solar-Return</source>
        <translation>Solar return</translation>
    </message>
    <message>
        <source>Lunar-Return</source>
        <translation>Lunar return</translation>
    </message>
    <message>
        <source>Die Option --%1 fehlt</source>
        <translation>The option --%1 is missing</translation>
    </message>
    <message>
        <source>Unbekannte Ereignisart: „%1“ (erlaubt: ingress, station, lunation, eclipse, void, return)</source>
        <translation>Unknown kind of event: “%1” (allowed: ingress, station, lunation, eclipse, void, return)</translation>
    </message>
    <message>
        <source>Unbekannte Zeitzone für --display-tz: „%1“ (erlaubt: system, birth oder eine IANA-Zone)</source>
        <translation>Unknown time zone for --display-tz: “%1” (allowed: system, birth or an IANA zone)</translation>
    </message>
    <message>
        <source>Start-Datum/Zeit muss vor End-Datum/Zeit liegen</source>
        <translation>The start date/time must lie before the end date/time</translation>
    </message>
    <message>
        <source>Fehler bei der Berechnung der Zeiträume: %1</source>
        <translation>Error in the calculation of the periods: %1</translation>
    </message>
    <message>
        <source>Fehler bei der Berechnung der Ereignisse: %1</source>
        <translation>Error in the calculation of the events: %1</translation>
    </message>
    <message>
        <source>Kalender für %1
</source>
        <translation>Calendar for %1
</translation>
    </message>
    <message>
        <source>Zeitraum: %1 bis %2, Zeiten in %3

</source>
        <translation>Range: %1 to %2, times in %3

</translation>
    </message>
    <message>
        <source>Ereignisse (%1)
</source>
        <translation>Events (%1)
</translation>
    </message>
    <message>
        <source>
Transit-Zeiträume (%1)
</source>
        <translation>
Transit periods (%1)
</translation>
    </message>
    <message>
        <source>offen (vor %1)</source>
        <translation>open (before %1)</translation>
    </message>
    <message>
        <source>offen (nach %1)</source>
        <translation>open (after %1)</translation>
    </message>
    <message>
        <source>%1 / %2 / %3</source>
        <translation>%1 / %2 / %3</translation>
    </message>
    <message>
        <source>nicht exakt</source>
        <translation>not exact</translation>
    </message>
    <message>
        <source>Aufruf: velmora-cli calendar GEBURTSDATEN --from DATUM --to DATUM
                            [--events ingress,station,lunation,eclipse,void,return]
                            [--threads N] [--display-tz IANA-ID|birth|system] [--json]
                            [--ics DATEI [--ics-periods timed|all-day]]
                            [--data VERZ] [--ephe VERZ]

Der astrologische Kalender eines Zeitraums: alle Transit-Zeiträume zum Geburtshoroskop
(unabhängig von einer Schrittweite) und die Ereignisse der laufenden Himmelskörper.

  --from DATUM          Beginn, JJJJ-MM-TT (0:00) oder JJJJ-MM-TTTHH:MM in der Zeitzone von
                        --display-tz; ein angehängtes Z gilt als UTC
  --to DATUM            Ende, ebenso
  --events ARTEN        nur diese Ereignisse (durch Kommas getrennt): ingress (Zeichenwechsel),
                        station (Stillstand), lunation (Mondphase), eclipse (Finsternis),
                        void (Mond ohne Kurs), return (Solar- und Lunar-Return);
                        Voreinstellung: alle
  --threads N           Rechen-Threads (Voreinstellung: alle Prozessorkerne)
  --display-tz ZONE     Zeitzone der ausgegebenen Zeiten; JSON bleibt in UTC
  --ics DATEI           den Kalender als iCalendar-Datei (RFC 5545) schreiben, statt ihn
                        auszugeben; eine vorhandene Datei wird ersetzt
  --ics-periods ART     Zeiträume als timed (von Beginn bis Ende) oder all-day (ganztägig);
                        Voreinstellung aus den Einstellungen (calendarPeriodsAllDay)

</source>
        <translation>Usage: velmora-cli calendar BIRTHDATA --from DATE --to DATE
                            [--events ingress,station,lunation,eclipse,void,return]
                            [--threads N] [--display-tz IANA-ID|birth|system] [--json]
                            [--ics FILE [--ics-periods timed|all-day]]
                            [--data DIR] [--ephe DIR]

The astrological calendar of a range: every transit period to the natal chart
(whatever a step would be) and the events of the moving bodies.

  --from DATE           begin, YYYY-MM-DD (0:00) or YYYY-MM-DDTHH:MM in the time zone of
                        --display-tz; a trailing Z means UTC
  --to DATE             end, likewise
  --events KINDS        only these events (separated by commas): ingress (change of sign),
                        station, lunation (lunar phase), eclipse,
                        void (void-of-course Moon), return (solar and lunar return);
                        default: all
  --threads N           computing threads (default: all processor cores)
  --display-tz ZONE     time zone of the moments written; JSON stays in UTC
  --ics FILE            write the calendar as an iCalendar file (RFC 5545) instead of
                        listing it; an existing file is replaced
  --ics-periods STYLE   periods as timed (from begin to end) or all-day;
                        default from the settings (calendarPeriodsAllDay)

</translation>
    </message>
    <message>
        <source>Die Zieldatei fehlt: --ics DATEI</source>
        <translation>The target file is missing: --ics FILE</translation>
    </message>
    <message>
        <source>--ics-periods gilt nur mit --ics</source>
        <translation>--ics-periods only applies with --ics</translation>
    </message>
    <message>
        <source>Unbekannte Art für --ics-periods: „%1“ (erlaubt: timed, all-day)</source>
        <translation>Unknown style for --ics-periods: “%1” (allowed: timed, all-day)</translation>
    </message>
    <message>
        <source>Kalender mit %1 Einträgen geschrieben: %2
</source>
        <translation>Calendar with %1 entries written: %2
</translation>
    </message>
</context>
<context>
    <name>CalendarMonth</name>
    <message>
        <source>Exakter Transit</source>
        <translation>Exact transit</translation>
    </message>
    <message>
        <source>SoFi</source>
        <translation>SolEcl</translation>
    </message>
    <message>
        <source>MoFi</source>
        <translation>LunEcl</translation>
    </message>
</context>
<context>
    <name>CalendarPrint</name>
    <message>
        <source>Zeiten in %1</source>
        <translation>Times in %1</translation>
    </message>
    <message>
        <source>+%1 weitere</source>
        <translation>+%1 more</translation>
    </message>
    <message>
        <source>„%1“ ist keine gewöhnliche Datei</source>
        <translation>“%1” is not a regular file</translation>
    </message>
    <message>
        <source>„%1“ kann nicht geschrieben werden: %2</source>
        <translation>“%1” cannot be written: %2</translation>
    </message>
    <message>
        <source>„%1“ kann nicht geschrieben werden</source>
        <translation>“%1” cannot be written</translation>
    </message>
</context>
<context>
    <name>CalendarText</name>
    <message>
        <source>%1 %2°%3&apos;</source>
        <translation>%1 %2°%3&apos;</translation>
    </message>
    <message>
        <source>Januar</source>
        <translation>January</translation>
    </message>
    <message>
        <source>Februar</source>
        <translation>February</translation>
    </message>
    <message>
        <source>März</source>
        <translation>March</translation>
    </message>
    <message>
        <source>April</source>
        <translation>April</translation>
    </message>
    <message>
        <source>Mai</source>
        <translation>May</translation>
    </message>
    <message>
        <source>Juni</source>
        <translation>June</translation>
    </message>
    <message>
        <source>Juli</source>
        <translation>July</translation>
    </message>
    <message>
        <source>August</source>
        <translation>August</translation>
    </message>
    <message>
        <source>September</source>
        <translation>September</translation>
    </message>
    <message>
        <source>Oktober</source>
        <translation>October</translation>
    </message>
    <message>
        <source>November</source>
        <translation>November</translation>
    </message>
    <message>
        <source>Dezember</source>
        <translation>December</translation>
    </message>
    <message>
        <source>Montag</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>Dienstag</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>Mittwoch</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>Donnerstag</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>Freitag</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>Samstag</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>Sonntag</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>Mo</source>
        <translation>Mon</translation>
    </message>
    <message>
        <source>Di</source>
        <translation>Tue</translation>
    </message>
    <message>
        <source>Mi</source>
        <translation>Wed</translation>
    </message>
    <message>
        <source>Do</source>
        <translation>Thu</translation>
    </message>
    <message>
        <source>Fr</source>
        <translation>Fri</translation>
    </message>
    <message>
        <source>Sa</source>
        <translation>Sat</translation>
    </message>
    <message>
        <source>So</source>
        <translation>Sun</translation>
    </message>
    <message>
        <source>Zeichenwechsel</source>
        <translation>Ingress</translation>
    </message>
    <message>
        <source>Stillstand</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>Mondphase</source>
        <translation>Lunation</translation>
    </message>
    <message>
        <source>Finsternis</source>
        <translation>Eclipse</translation>
    </message>
    <message>
        <source>Mond ohne Kurs</source>
        <translation>Void-of-course Moon</translation>
    </message>
    <message>
        <source>Return</source>
        <translation>Return</translation>
    </message>
    <message>
        <source>%1 tritt rückläufig in %2 ein</source>
        <translation>%1 enters %2 retrograde</translation>
    </message>
    <message>
        <source>%1 tritt in %2 ein</source>
        <translation>%1 enters %2</translation>
    </message>
    <message>
        <source>%1 wird rückläufig in %2</source>
        <translation>%1 turns retrograde in %2</translation>
    </message>
    <message>
        <source>%1 wird direktläufig in %2</source>
        <translation>%1 turns direct in %2</translation>
    </message>
    <message>
        <source>Neumond</source>
        <translation>New moon</translation>
    </message>
    <message>
        <source>Erstes Viertel</source>
        <translation>First quarter</translation>
    </message>
    <message>
        <source>Vollmond</source>
        <translation>Full moon</translation>
    </message>
    <message>
        <source>Letztes Viertel</source>
        <translation>Last quarter</translation>
    </message>
    <message>
        <source>%1 in %2</source>
        <translation>%1 in %2</translation>
    </message>
    <message>
        <source>Totale Sonnenfinsternis</source>
        <translation>Total solar eclipse</translation>
    </message>
    <message>
        <source>Ringförmige Sonnenfinsternis</source>
        <translation>Annular solar eclipse</translation>
    </message>
    <message>
        <source>Hybride Sonnenfinsternis</source>
        <translation>Hybrid solar eclipse</translation>
    </message>
    <message>
        <source>Partielle Sonnenfinsternis</source>
        <translation>Partial solar eclipse</translation>
    </message>
    <message>
        <source>Sonnenfinsternis</source>
        <translation>Solar eclipse</translation>
    </message>
    <message>
        <source>Totale Mondfinsternis</source>
        <translation>Total lunar eclipse</translation>
    </message>
    <message>
        <source>Mondfinsternis</source>
        <translation>Lunar eclipse</translation>
    </message>
    <message>
        <source>Partielle Mondfinsternis</source>
        <translation>Partial lunar eclipse</translation>
    </message>
    <message>
        <source>Halbschatten-Mondfinsternis</source>
        <translation>Penumbral lunar eclipse</translation>
    </message>
    <message>
        <source>Mond ohne Kurs bis zum Eintritt in %1</source>
        <translation>Void-of-course Moon until it enters %1</translation>
    </message>
    <message>
        <source>Solar-Return</source>
        <translation>Solar return</translation>
    </message>
    <message>
        <source>Lunar-Return</source>
        <translation>Lunar return</translation>
    </message>
    <message>
        <source>%1 %2 %3</source>
        <translation>%1 %2 %3</translation>
    </message>
    <message>
        <source>%1 exakt</source>
        <translation>%1 exact</translation>
    </message>
</context>
<context>
    <name>ChartCalc</name>
    <message>
        <source>%1 lässt sich mit den installierten Ephemeriden nicht berechnen (Datum %2)</source>
        <translation>%1 cannot be computed with the installed ephemeris files (date %2)</translation>
    </message>
    <message>
        <source>%1 lässt sich für den %2 nicht berechnen; die installierten Ephemeriden reichen für %1 vom %3 bis %4</source>
        <translation>%1 cannot be computed for %2; the installed ephemeris files cover %1 from %3 to %4</translation>
    </message>
    <message>
        <source>%1 (%2: keine Häuser für diese Breite)</source>
        <translation>%1 (%2: no houses at this latitude)</translation>
    </message>
    <message>
        <source>Die Häuserspitzen lassen sich für diesen Ort und dieses Häusersystem nicht berechnen</source>
        <translation>The house cusps cannot be computed for this place and this house system</translation>
    </message>
    <message>
        <source>Fehler bei der Berechnung: %1</source>
        <translation>Error in the calculation: %1</translation>
    </message>
</context>
<context>
    <name>ChartCommand</name>
    <message>
        <source>(ohne Namen)</source>
        <translation>(no name)</translation>
    </message>
    <message>
        <source>%1 für %2
</source>
        <translation>%1 for %2
</translation>
    </message>
    <message>
        <source>Geburt: %1 %2:%3 Ortszeit, Zeitzone %4, Sommerzeit %5 (Weltzeit %6 Stunden)
</source>
        <translation>Birth: %1 %2:%3 local time, time zone %4, summer time %5 (universal time %6 hours)
</translation>
    </message>
    <message>
        <source>Ort: %1 Länge %2° %3, Breite %4° %5
</source>
        <translation>Place: %1 longitude %2° %3, latitude %4° %5
</translation>
    </message>
    <message>
        <source>West</source>
        <translation>West</translation>
    </message>
    <message>
        <source>Ost</source>
        <translation>East</translation>
    </message>
    <message>
        <source>Süd</source>
        <translation>South</translation>
    </message>
    <message>
        <source>Nord</source>
        <translation>North</translation>
    </message>
    <message>
        <source>Julianisches Datum (Weltzeit): %1
</source>
        <translation>Julian day (universal time): %1
</translation>
    </message>
    <message>
        <source>Delta T: %1 Sekunden
</source>
        <translation>Delta T: %1 seconds
</translation>
    </message>
    <message>
        <source>Sternzeit (RAMC): %1°
</source>
        <translation>Sidereal time (RAMC): %1°
</translation>
    </message>
    <message>
        <source>Schiefe der Ekliptik: %1°
</source>
        <translation>Obliquity of the ecliptic: %1°
</translation>
    </message>
    <message>
        <source>Häusersystem: %1 (%2)
</source>
        <translation>House system: %1 (%2)
</translation>
    </message>
    <message>
        <source>Aszendent: %1
</source>
        <translation>Ascendant: %1
</translation>
    </message>
    <message>
        <source>Medium Coeli: %1
</source>
        <translation>Midheaven: %1
</translation>
    </message>
    <message>
        <source>
Planeten:
</source>
        <translation>
Planets:
</translation>
    </message>
    <message>
        <source>Haus %1</source>
        <translation>House %1</translation>
    </message>
    <message>
        <source>rückläufig</source>
        <translation>retrograde</translation>
    </message>
    <message>
        <source>
Häuserspitzen:
</source>
        <translation>
House cusps:
</translation>
    </message>
    <message>
        <source>
Aspekte:
</source>
        <translation>
Aspects:
</translation>
    </message>
    <message>
        <source>  %1 %2 %3 Abstand %4°
</source>
        <translation>  %1 %2 %3 separation %4°
</translation>
    </message>
    <message>
        <source>  keine
</source>
        <translation>  none
</translation>
    </message>
    <message>
        <source>
Aspekte zu den Häuserspitzen:
</source>
        <translation>
Aspects to the house cusps:
</translation>
    </message>
    <message>
        <source>  keine (im Aspekt-Dialog abgeschaltet oder nicht im Orbis)
</source>
        <translation>  none (switched off in the aspect dialog or not within orb)
</translation>
    </message>
    <message>
        <source>
Elemente: Feuer %1, Erde %2, Luft %3, Wasser %4
</source>
        <translation>
Elements: fire %1, earth %2, air %3, water %4
</translation>
    </message>
    <message>
        <source>Qualitäten: kardinal %1, fix %2, beweglich %3
</source>
        <translation>Modes: cardinal %1, fixed %2, mutable %3
</translation>
    </message>
    <message>
        <source>Polarität: männlich %1, weiblich %2
</source>
        <translation>Polarity: masculine %1, feminine %2
</translation>
    </message>
    <message>
        <source>Aufruf: velmora-cli chart GEBURTSDATEN [--type 0|1|2] [--json] [--data VERZ] [--ephe VERZ]

Berechnet das Horoskop wie das Programm: Positionen der %1 Himmelskörper, Häuserspitzen,
Aspekte und Aspekte zu den Häuserspitzen mit den Orben und Schaltern aus &quot;zentaini.dat&quot;
bzw. &quot;default.dat&quot; des Daten-Verzeichnisses (eingebaute Voreinstellungen, wenn keine da sind).

  --type 0|1|2          Horoskoptyp: 0 Radix (Voreinstellung), 1 Synastrie, 2 Transit;
                        nur mit --technique radix

</source>
        <translation>Usage: velmora-cli chart BIRTHDATA [--type 0|1|2] [--json] [--data DIR] [--ephe DIR]

Computes the chart as the program does: positions of the %1 bodies, house cusps,
aspects and aspects to the house cusps, with the orbs and switches of &quot;zentaini.dat&quot;
or &quot;default.dat&quot; in the data directory (built-in defaults when there are none).

  --type 0|1|2          chart type: 0 natal (default), 1 synastry, 2 transit;
                        only with --technique radix

</translation>
    </message>
    <message>
        <source>Zeitpunkt: %1 %2:%3 Ortszeit, Zeitzone %4, Sommerzeit %5 (Weltzeit %6 Stunden)
</source>
        <translation>Moment: %1 %2:%3 local time, time zone %4, summer time %5 (universal time %6 hours)
</translation>
    </message>
    <message>
        <source>Kalender: gregorianisch %1, julianisch %2
</source>
        <translation>Calendar: Gregorian %1, Julian %2
</translation>
    </message>
    <message>
        <source>Ortszeit der Länge (%1)</source>
        <translation>local mean time of the longitude (%1)</translation>
    </message>
    <message>
        <source>berechnet aus %1</source>
        <translation>computed from %1</translation>
    </message>
    <message>
        <source>angegeben</source>
        <translation>as given</translation>
    </message>
    <message>
        <source>Zeitzone und Sommerzeit: %1 (gesamt %2)
</source>
        <translation>Time zone and summer time: %1 (total %2)
</translation>
    </message>
    <message>
        <source>
  --batch DATEI|-       Geburtsdaten aus AAF, CSV oder JSON Lines (- für die Standardeingabe):
                        ein JSON-Horoskop je Zeile, in der Reihenfolge der Eingabe; ein
                        Datensatz, der nicht rechenbar ist, gibt eine Zeile mit &quot;error&quot;
  --threads N           Rechen-Threads für --batch (Voreinstellung: alle Prozessorkerne)
</source>
        <translation>
  --batch FILE|-        birth data from AAF, CSV or JSON Lines (- for the standard input):
                        one JSON chart per line, in the order of the input; a record
                        that cannot be computed gives a line with &quot;error&quot;
  --threads N           computing threads for --batch (default: every processor core)
</translation>
    </message>
    <message>
        <source>Tierkreis: %1
</source>
        <translation>Zodiac: %1
</translation>
    </message>
    <message>
        <source>  --no-fixed-stars      ohne die 53 Fixsterne der Auswertung (spart bei --batch gut ein Viertel)
</source>
        <translation>  --no-fixed-stars      without the 53 fixed stars of the analysis (saves about a quarter of a --batch run)
</translation>
    </message>
    <message>
        <source>nicht berechnet (--no-fixed-stars)</source>
        <translation>not computed (--no-fixed-stars)</translation>
    </message>
</context>
<context>
    <name>ChartOptionsFile</name>
    <message>
        <source>Ungültiger Wert für „%1“, es gilt die Voreinstellung.</source>
        <translation>Invalid value for “%1”; the default applies.</translation>
    </message>
    <message>
        <source>Die Einstellungsdatei %1 ist beschädigt (kein JSON-Objekt).</source>
        <translation>The settings file %1 is damaged (no JSON object).</translation>
    </message>
</context>
<context>
    <name>ChartSession</name>
    <message>
        <source>Unbekannte Horoskopart</source>
        <translation>Unknown chart type</translation>
    </message>
    <message>
        <source>Ungültige Geburtsdaten</source>
        <translation>Invalid birth data</translation>
    </message>
    <message>
        <source>Ungültige Daten der zweiten Person</source>
        <translation>Invalid data of the second person</translation>
    </message>
    <message>
        <source>Kein Platz für eine temporäre Datei: %1</source>
        <translation>No room for a temporary file: %1</translation>
    </message>
    <message>
        <source>Kann Datei nicht schreiben: %1 (temporäre Kopie)</source>
        <translation>Cannot write file: %1 (temporary copy)</translation>
    </message>
    <message>
        <source>Ungültige Daten der Technik</source>
        <translation>Invalid data of the technique</translation>
    </message>
    <message>
        <source>%1: %2 / %3</source>
        <translation>%1: %2 / %3</translation>
    </message>
    <message>
        <source>Fehler bei der Berechnung: %1</source>
        <translation>Error in the calculation: %1</translation>
    </message>
    <message>
        <source>%1: %2 (%3)</source>
        <translation>%1: %2 (%3)</translation>
    </message>
</context>
<context>
    <name>ChartTechniques</name>
    <message>
        <source>%1: %2 (%3)</source>
        <translation>%1: %2 (%3)</translation>
    </message>
    <message>
        <source>%1: %2 / %3</source>
        <translation>%1: %2 / %3</translation>
    </message>
    <message>
        <source>%1: %2 / %3 (%4)</source>
        <translation>%1: %2 / %3 (%4)</translation>
    </message>
    <message>
        <source>Das Geburtsdatum der zweiten Person (%1) liegt außerhalb der Ephemeriden-Dateien</source>
        <translation>The second person&apos;s birth date (%1) lies outside the ephemeris files</translation>
    </message>
    <message>
        <source>Das Geburtsdatum (%1) liegt außerhalb der Ephemeriden-Dateien</source>
        <translation>The birth date (%1) lies outside the ephemeris files</translation>
    </message>
    <message>
        <source>Die Häuserspitzen der zweiten Person lassen sich für ihren Ort und dieses Häusersystem nicht berechnen</source>
        <translation>The second person&apos;s house cusps cannot be computed for their place and this house system</translation>
    </message>
    <message>
        <source>Die Häuserspitzen lassen sich für diesen Ort und dieses Häusersystem nicht berechnen</source>
        <translation>The house cusps cannot be computed for this place and this house system</translation>
    </message>
    <message>
        <source>%1 braucht eine zweite Person</source>
        <translation>%1 needs a second person</translation>
    </message>
    <message>
        <source>Das Zieldatum %1 liegt außerhalb der Ephemeriden-Dateien</source>
        <translation>The target date %1 lies outside the ephemeris files</translation>
    </message>
    <message>
        <source>Das Jahr %1 liegt außerhalb der Ephemeriden-Dateien</source>
        <translation>The year %1 lies outside the ephemeris files</translation>
    </message>
    <message>
        <source>Die Solar-Wiederkehr %1 wurde nicht gefunden</source>
        <translation>The solar return %1 was not found</translation>
    </message>
    <message>
        <source>Das Datum %1 liegt außerhalb der Ephemeriden-Dateien</source>
        <translation>The date %1 lies outside the ephemeris files</translation>
    </message>
    <message>
        <source>Die Lunar-Wiederkehr nach dem %1 wurde nicht gefunden</source>
        <translation>The lunar return after %1 was not found</translation>
    </message>
    <message>
        <source>Die Häuserspitzen des Composits lassen sich für die mittlere Breite und dieses Häusersystem nicht berechnen</source>
        <translation>The house cusps of the composite cannot be computed for the mean latitude and this house system</translation>
    </message>
    <message>
        <source>Die Häuserspitzen des Davison-Horoskops lassen sich für den mittleren Ort und dieses Häusersystem nicht berechnen</source>
        <translation>The house cusps of the Davison chart cannot be computed for the midpoint place and this house system</translation>
    </message>
    <message>
        <source>%1° %2, %3° %4</source>
        <translation>%1° %2, %3° %4</translation>
    </message>
    <message>
        <source>W</source>
        <translation>W</translation>
    </message>
    <message>
        <source>O</source>
        <translation>E</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>Ort der Wiederkehr: %1</source>
        <translation>Place of the return: %1</translation>
    </message>
    <message>
        <source>Zweite Person: %1</source>
        <translation>Second person: %1</translation>
    </message>
    <message>
        <source>Für das Relocation-Horoskop fehlt der Ort</source>
        <translation>The relocated chart has no place</translation>
    </message>
    <message>
        <source>Die Harmonische muss zwischen %1 und %2 liegen, nicht %3</source>
        <translation>The harmonic must lie between %1 and %2, not %3</translation>
    </message>
    <message>
        <source>%1 %2: %3</source>
        <translation>%1 %2: %3</translation>
    </message>
    <message>
        <source>Horoskop versetzt nach: %1</source>
        <translation>Chart relocated to: %1</translation>
    </message>
</context>
<context>
    <name>CliArgs</name>
    <message>
        <source>Unbekannte Option: --%1</source>
        <translation>Unknown option: --%1</translation>
    </message>
    <message>
        <source>Die Option --%1 erwartet keinen Wert</source>
        <translation>The option --%1 takes no value</translation>
    </message>
    <message>
        <source>Für die Option --%1 fehlt der Wert</source>
        <translation>The option --%1 needs a value</translation>
    </message>
</context>
<context>
    <name>CliCommands</name>
    <message>
        <source>Aufruf: velmora-cli BEFEHL [OPTIONEN]

Velmora ohne Oberfläche: Horoskope und Transite berechnen, Personen und Orte auflisten.

Befehle:
</source>
        <translation>Usage: velmora-cli COMMAND [OPTIONS]

Velmora without a window: compute charts and transits, list persons and places.

Commands:
</translation>
    </message>
    <message>
        <source>
Optionen für jeden Befehl:
  --data VERZ    Daten-Verzeichnis (sonst &quot;data&quot; neben dem Programm, dann &quot;../data&quot;,
                 sonst das Daten-Verzeichnis des Benutzers)
  --ephe VERZ    Ephemeriden-Verzeichnis (sonst SE_EPHE_PATH, &quot;swisseph/ephe&quot; neben
                 dem Programm, &quot;../swisseph/ephe&quot;, /usr/share/libswe/ephe)
  --lang de|en   Sprache der Ausgabe (sonst die Systemsprache: Englisch für en*,
                 sonst Deutsch); JSON-Schlüssel bleiben gleich
  --json         Ausgabe als JSON (UTF-8) statt als Text
  --help         Hilfe zum Befehl

Die Optionen folgen dem Befehl in beliebiger Reihenfolge.
Rückgabewert: 0 Erfolg, 1 Berechnungs- oder Dateifehler, 2 Aufruffehler.
</source>
        <translation>
Options of every command:
  --data DIR     data directory (otherwise &quot;data&quot; beside the program, then &quot;../data&quot;,
                 then the user&apos;s data directory)
  --ephe DIR     ephemeris directory (otherwise SE_EPHE_PATH, &quot;swisseph/ephe&quot; beside
                 the program, &quot;../swisseph/ephe&quot;, /usr/share/libswe/ephe)
  --lang de|en   language of the output (otherwise the system language: English for en*,
                 German otherwise); JSON keys stay the same
  --json         write JSON (UTF-8) instead of text
  --help         help on the command

The options follow the command in any order.
Exit status: 0 success, 1 computation or file error, 2 usage error.
</translation>
    </message>
    <message>
        <source>Kein Befehl angegeben (Befehle: %1)</source>
        <translation>No command given (commands: %1)</translation>
    </message>
    <message>
        <source>Zuerst den Befehl angeben, dann die Optionen (Befehle: %1)</source>
        <translation>Give the command first, then the options (commands: %1)</translation>
    </message>
    <message>
        <source>Unbekannter Befehl: „%1“ (Befehle: %2)</source>
        <translation>Unknown command: “%1” (commands: %2)</translation>
    </message>
    <message>
        <source>Horoskop berechnen</source>
        <translation>compute a chart</translation>
    </message>
    <message>
        <source>Transite über einen Zeitraum suchen</source>
        <translation>search a period for transits</translation>
    </message>
    <message>
        <source>Orte auflisten oder aus CSV importieren</source>
        <translation>list places or import them from CSV</translation>
    </message>
    <message>
        <source>Horoskop-Rad als PNG, SVG oder PDF zeichnen</source>
        <translation>draw the chart wheel as PNG, SVG or PDF</translation>
    </message>
    <message>
        <source>Zeitzone und Sommerzeit einer Geburt prüfen</source>
        <translation>check the time zone and summer time of a birth</translation>
    </message>
    <message>
        <source>Personen auflisten, importieren oder exportieren</source>
        <translation>list, import or export persons</translation>
    </message>
    <message>
        <source>Astro-Karte: Linien und Orte, als JSON oder Bild</source>
        <translation>Astro map: lines and places, as JSON or a picture</translation>
    </message>
    <message>
        <source>Astrologischer Kalender: alle Zeiträume und Ereignisse</source>
        <translation>Astrological calendar: every period and event</translation>
    </message>
    <message>
        <source>Horoskop als PDF drucken</source>
        <translation>Print a chart to PDF</translation>
    </message>
</context>
<context>
    <name>CliContext</name>
    <message>
        <source>Ungültige Sprache für --lang: „%1“ (erlaubt: de, en)</source>
        <translation>Invalid language for --lang: “%1” (allowed: de, en)</translation>
    </message>
    <message>
        <source>Ephemeriden-Verzeichnis nicht gefunden: %1</source>
        <translation>Ephemeris directory not found: %1</translation>
    </message>
    <message>
        <source>Ungültiger Wert für --%1: „%2“ (erlaubt: Zahl von %3 bis %4)</source>
        <translation>Invalid value for --%1: “%2” (allowed: a number from %3 to %4)</translation>
    </message>
    <message>
        <source>Ungültiger Wert für --%1: „%2“ (erlaubt: ganze Zahl von %3 bis %4)</source>
        <translation>Invalid value for --%1: “%2” (allowed: a whole number from %3 to %4)</translation>
    </message>
    <message>
        <source>Ungültiges Datum für --%1: „%2“ (erwartet JJJJ-MM-TT)</source>
        <translation>Invalid date for --%1: “%2” (expected YYYY-MM-DD)</translation>
    </message>
    <message>
        <source>Ungültige Uhrzeit für --%1: „%2“ (erwartet HH:MM von 00:00 bis 23:59)</source>
        <translation>Invalid time for --%1: “%2” (expected HH:MM from 00:00 to 23:59)</translation>
    </message>
    <message>
        <source>Ungültiger Zeitpunkt für --%1: „%2“ (erwartet JJJJ-MM-TT oder JJJJ-MM-TTTHH:MM)</source>
        <translation>Invalid moment for --%1: “%2” (expected YYYY-MM-DD or YYYY-MM-DDTHH:MM)</translation>
    </message>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Fehler: %1</source>
        <translation>Error: %1</translation>
    </message>
    <message>
        <source>%1; Hilfe: %2</source>
        <translation>%1; help: %2</translation>
    </message>
    <message>
        <source>Daten-Verzeichnis nicht gefunden: %1</source>
        <translation>Data directory not found: %1</translation>
    </message>
    <message>
        <source>Unerwartetes Argument: „%1“</source>
        <translation>Unexpected argument: “%1”</translation>
    </message>
    <message>
        <source>Die Option --%1 braucht einen Suchtext</source>
        <translation>The option --%1 needs a search text</translation>
    </message>
    <message>
        <source>Die Ausgabe kann nicht geschrieben werden: %1</source>
        <translation>The output cannot be written: %1</translation>
    </message>
    <message>
        <source>Warnung: %1
</source>
        <translation>Warning: %1
</translation>
    </message>
    <message>
        <source>Hinweis: %1
</source>
        <translation>Note: %1
</translation>
    </message>
    <message>
        <source>Fehler bei der Berechnung der zweiten Person: %1</source>
        <translation>Error in the calculation of the second person: %1</translation>
    </message>
    <message>
        <source>Fehler bei der Berechnung des Basis-Radix: %1</source>
        <translation>Error in the calculation of the natal chart: %1</translation>
    </message>
    <message>
        <source>Fehler bei der Transit-Berechnung: %1</source>
        <translation>Error in the transit calculation: %1</translation>
    </message>
    <message>
        <source>  --minor-aspects       auch die kleinen Aspekte (Halbquadrat 45°, Anderthalbquadrat 135°,
                        Quintil 72°, Biquintil 144°) mit ihren Orben der Einstellungen,
                        nur für diesen Aufruf

</source>
        <translation>  --minor-aspects       the minor aspects too (semi-square 45°, sesquiquadrate 135°,
                        quintile 72°, biquintile 144°) with their orbs of the settings,
                        for this call only

</translation>
    </message>
</context>
<context>
    <name>CliFormat</name>
    <message>
        <source>%1°</source>
        <translation>%1°</translation>
    </message>
    <message>
        <source>Haus %1</source>
        <translation>House %1</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
</context>
<context>
    <name>DataFileLock</name>
    <message>
        <source>Die Datei %1 wird gerade von einem anderen Programm gespeichert; bitte später noch einmal versuchen (Sperrdatei %2)</source>
        <translation>The file %1 is being saved by another program; please try again later (lock file %2)</translation>
    </message>
    <message>
        <source>Kann Datei nicht schreiben: %1 (die Sperrdatei %2 lässt sich nicht anlegen: %3)</source>
        <translation>Cannot write file: %1 (the lock file %2 cannot be created: %3)</translation>
    </message>
    <message>
        <source>Kann Datei nicht schreiben: %1 (die Sperrdatei %2 lässt sich nicht anlegen)</source>
        <translation>Cannot write file: %1 (the lock file %2 cannot be created)</translation>
    </message>
</context>
<context>
    <name>DateText</name>
    <message>
        <source>dd.MM.yyyy</source>
        <extracomment>The date format of the UI language, in Qt&apos;s QDate::toString() syntax. Every date shown and typed follows it.</extracomment>
        <translation>yyyy-MM-dd</translation>
    </message>
    <message>
        <source>dd.MM.yyyy HH:mm</source>
        <extracomment>The date and time format, in Qt&apos;s QDateTime::toString() syntax; the date part as in &quot;dd.MM.yyyy&quot;.</extracomment>
        <translation>yyyy-MM-dd HH:mm</translation>
    </message>
    <message>
        <source>dd.MM.yyyy HH:mm:ss</source>
        <extracomment>As &quot;dd.MM.yyyy HH:mm&quot;, with seconds.</extracomment>
        <translation>yyyy-MM-dd HH:mm:ss</translation>
    </message>
    <message>
        <source>dd.MM.</source>
        <extracomment>A day without its year, for short axis labels (Qt&apos;s QDate::toString() syntax).</extracomment>
        <translation>MM-dd</translation>
    </message>
    <message>
        <source>MM.yyyy</source>
        <extracomment>A month of a year, for short axis labels (Qt&apos;s QDate::toString() syntax).</extracomment>
        <translation>yyyy-MM</translation>
    </message>
    <message>
        <source>TT.MM.JJJJ</source>
        <extracomment>What a user is asked to type for &quot;dd.MM.yyyy&quot;: T(ag), M(onat), J(ahr).</extracomment>
        <translation>YYYY-MM-DD</translation>
    </message>
</context>
<context>
    <name>DialExport</name>
    <message>
        <source>Scheibe %1°, Orbis %2, Zeiger %3</source>
        <translation>Dial %1°, orb %2, pointer %3</translation>
    </message>
</context>
<context>
    <name>DialPage</name>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Halbsummenbäume</source>
        <translation>Midpoint trees</translation>
    </message>
</context>
<context>
    <name>DialPicture</name>
    <message>
        <source>kardinal</source>
        <translation>cardinal</translation>
    </message>
    <message>
        <source>fix</source>
        <translation>fixed</translation>
    </message>
    <message>
        <source>beweglich</source>
        <translation>mutable</translation>
    </message>
    <message>
        <source>Aszendent</source>
        <translation>Ascendant</translation>
    </message>
    <message>
        <source>Medium Coeli</source>
        <translation>Midheaven</translation>
    </message>
    <message>
        <source>Widderpunkt</source>
        <translation>Aries point</translation>
    </message>
</context>
<context>
    <name>DisplayZone</name>
    <message>
        <source>%1 (Systemzeit)</source>
        <translation>%1 (system time)</translation>
    </message>
    <message>
        <source>%1 (Geburtsort, ohne Sommerzeit)</source>
        <translation>%1 (birthplace, without summer time)</translation>
    </message>
    <message>
        <source>%1 (Geburtsort)</source>
        <translation>%1 (birthplace)</translation>
    </message>
</context>
<context>
    <name>FixedStars</name>
    <message>
        <source>Kein Fixsternkatalog (%1) in %2 gefunden.</source>
        <translation>No fixed star catalogue (%1) found in %2.</translation>
    </message>
    <message>
        <source>Fixstern %1: %2</source>
        <translation>Fixed star %1: %2</translation>
    </message>
</context>
<context>
    <name>ICalendarExport</name>
    <message>
        <source>Astrologischer Kalender: %1</source>
        <translation>Astrological calendar: %1</translation>
    </message>
    <message>
        <source>Beginn vor dem Zeitraum</source>
        <translation>Begins before the range</translation>
    </message>
    <message>
        <source>Ende nach dem Zeitraum</source>
        <translation>Ends after the range</translation>
    </message>
    <message>
        <source>Der Kalender kann nicht geschrieben werden: %1</source>
        <translation>The calendar cannot be written: %1</translation>
    </message>
</context>
<context>
    <name>InputField</name>
    <message>
        <source>de_DE</source>
        <comment>locale of the numbers in input fields and lists</comment>
        <translation>en_US</translation>
    </message>
    <message>
        <source>„%1“: %2</source>
        <translation>“%1”: %2</translation>
    </message>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>LegacyIO</name>
    <message>
        <source>Die Farben wurden nicht gespeichert: Der Text von %1 reicht über Byte %2 hinaus und würde überschrieben.</source>
        <translation>The colours were not saved: the text of %1 reaches beyond byte %2 and would be overwritten.</translation>
    </message>
</context>
<context>
    <name>LegacyText</name>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Das Feld „%1“ enthält Zeichen, die in den Datendateien nicht gespeichert werden können: %2

Bitte ersetzen Sie diese Zeichen.</source>
        <translation>The field “%1” contains characters that cannot be stored in the data files: %2

Please replace these characters.</translation>
    </message>
</context>
<context>
    <name>MapCommand</name>
    <message>
        <source>Aufruf: velmora-cli map GEBURTSDATEN [--out DATEI] [--bodies LISTE] [--mundo]
                       [--distance KM] [--width PIXEL] [--json] [--data VERZ] [--ephe VERZ]

Astro-Karte: wo auf der Erde jeder Körper im Moment der Geburt aufgeht (ASC), untergeht
(DSC), kulminiert (MC) und unterkulminiert (IC), und die Orte mit mehr als 100.000
Einwohnern nahe diesen Linien.

  --out DATEI           Karte als Bild (.png, .svg oder .pdf); eine vorhandene Datei wird ersetzt
  --bodies LISTE        Körper, durch Kommas getrennt (Voreinstellung: sun bis pluto,
                        true-node, chiron); erlaubt: %1
  --mundo               Linien mit der Breite der Körper (in mundo) statt zodiakal
  --distance KM         Orte bis zu diesem Abstand von einer Linie (Voreinstellung %2)
  --width PIXEL         Breite des Bildes, %3 bis %4 (Voreinstellung %5); Höhe die Hälfte
  --json                Linien und Orte als JSON

</source>
        <translation>Usage: velmora-cli map BIRTHDATA [--out FILE] [--bodies LIST] [--mundo]
                       [--distance KM] [--width PIXELS] [--json] [--data DIR] [--ephe DIR]

Astro map: where on Earth each body rises (ASC), sets (DSC), culminates (MC) and
anti-culminates (IC) at the moment of birth, and the places of more than 100,000
inhabitants near these lines.

  --out FILE            the map as a picture (.png, .svg or .pdf); an existing file is replaced
  --bodies LIST         bodies, separated by commas (default: sun to pluto,
                        true-node, chiron); allowed: %1
  --mundo               lines with the bodies&apos; own latitude (in mundo) instead of zodiacal
  --distance KM         places up to this distance from a line (default %2)
  --width PIXELS        width of the picture, %3 to %4 (default %5); height half of it
  --json                lines and places as JSON

</translation>
    </message>
    <message>
        <source>Unbekannter Körper für --bodies: „%1“ (erlaubt: %2)</source>
        <translation>Unknown body for --bodies: “%1” (allowed: %2)</translation>
    </message>
    <message>
        <source>--bodies nennt keinen Körper</source>
        <translation>--bodies names no body</translation>
    </message>
    <message>
        <source>Die Zieldatei fehlt: --out DATEI (.png, .svg oder .pdf)</source>
        <translation>The target file is missing: --out FILE (.png, .svg or .pdf)</translation>
    </message>
    <message>
        <source>Unbekanntes Bildformat: „%1“ (erlaubt: .png, .svg, .pdf)</source>
        <translation>Unknown picture format: “%1” (allowed: .png, .svg, .pdf)</translation>
    </message>
    <message>
        <source>Der Befehl map braucht eine grafische Anwendung (QGuiApplication)</source>
        <translation>The map command needs a graphical application (QGuiApplication)</translation>
    </message>
    <message>
        <source>--width gilt nur mit --out</source>
        <translation>--width applies only with --out</translation>
    </message>
    <message>
        <source>Astro-Karte: %1</source>
        <translation>Astro map: %1</translation>
    </message>
    <message>
        <source>Astro-Karte (%1), Sternzeit Greenwich %2°
</source>
        <translation>Astro map (%1), Greenwich sidereal time %2°
</translation>
    </message>
    <message>
        <source>in mundo</source>
        <translation>in mundo</translation>
    </message>
    <message>
        <source>zodiakal</source>
        <translation>zodiacal</translation>
    </message>
    <message>
        <source>  %1 MC %2°  IC %3°  Deklination %4°, auf- und untergehend bis %5° Breite
</source>
        <translation>  %1 MC %2°  IC %3°  declination %4°, rising and setting up to latitude %5°
</translation>
    </message>
    <message>
        <source>
Orte an Linien (bis %1 km, mehr als 100.000 Einwohner):
</source>
        <translation>
Places on lines (up to %1 km, more than 100,000 inhabitants):
</translation>
    </message>
    <message>
        <source>  %1 %2 %3 (%4) %5 km
</source>
        <translation>  %1 %2 %3 (%4) %5 km
</translation>
    </message>
    <message>
        <source>  keine
</source>
        <translation>  none
</translation>
    </message>
    <message>
        <source>
Karte geschrieben: %1
</source>
        <translation>
Map written: %1
</translation>
    </message>
</context>
<context>
    <name>MapPicture</name>
    <message>
        <source>Ungültige Bildbreite: %1 (erlaubt: %2 bis %3 Pixel)</source>
        <translation>Invalid picture width: %1 (allowed: %2 to %3 pixels)</translation>
    </message>
    <message>
        <source>Unbekanntes Bildformat: %1 (erlaubt: .png, .svg, .pdf)</source>
        <translation>Unknown picture format: %1 (allowed: .png, .svg, .pdf)</translation>
    </message>
    <message>
        <source>PNG-Datei kann nicht geschrieben werden: %1</source>
        <translation>PNG file cannot be written: %1</translation>
    </message>
    <message>
        <source>SVG-Datei kann nicht geschrieben werden: %1</source>
        <translation>SVG file cannot be written: %1</translation>
    </message>
    <message>
        <source>PDF-Datei kann nicht geschrieben werden: %1</source>
        <translation>PDF file cannot be written: %1</translation>
    </message>
</context>
<context>
    <name>MethodInput</name>
    <message>
        <source>Methoden (nur für diesen Aufruf, die Einstellungen bleiben):
  --zodiac tropical|sidereal
                        Tierkreis: tropisch oder siderisch
  --ayanamsa NAME       siderisch: das Ayanamsa, z. B. fagan-bradley (Voreinstellung), lahiri,
                        raman, krishnamurti, true-citra (ein unbekannter Name nennt alle)
  --uranian             mit den acht transneptunischen Punkten
  --midpoints           JSON: Halbsummen und Halbsummenbäume
  --dial 90|45|22.5|360 Größe der Scheibe der Halbsummen (Voreinstellung 90)
  --midpoint-orb GRAD   Orbis der Halbsummenbäume (Voreinstellung 1,5)

</source>
        <translation>Methods (for this call only, the settings stay as they are):
  --zodiac tropical|sidereal
                        zodiac: tropical or sidereal
  --ayanamsa NAME       sidereal: the ayanamsa, e.g. fagan-bradley (default), lahiri,
                        raman, krishnamurti, true-citra (an unknown name lists all)
  --uranian             with the eight Uranian (transneptunian) points
  --midpoints           JSON: midpoints and midpoint trees
  --dial 90|45|22.5|360 size of the midpoint dial (default 90)
  --midpoint-orb DEG    orb of the midpoint trees (default 1.5)

</translation>
    </message>
    <message>
        <source>--zodiac: &quot;%1&quot; ist weder tropical noch sidereal</source>
        <translation>--zodiac: &quot;%1&quot; is neither tropical nor sidereal</translation>
    </message>
    <message>
        <source>--ayanamsa: &quot;%1&quot; ist unbekannt; bekannt sind: %2</source>
        <translation>--ayanamsa: &quot;%1&quot; is unknown; known are: %2</translation>
    </message>
    <message>
        <source>--dial: erlaubt sind 90, 45, 22.5 und 360</source>
        <translation>--dial: allowed are 90, 45, 22.5 and 360</translation>
    </message>
</context>
<context>
    <name>Names</name>
    <message>
        <source>Sonne</source>
        <translation>Sun</translation>
    </message>
    <message>
        <source>Mond</source>
        <translation>Moon</translation>
    </message>
    <message>
        <source>Merkur</source>
        <translation>Mercury</translation>
    </message>
    <message>
        <source>Venus</source>
        <translation>Venus</translation>
    </message>
    <message>
        <source>Mars</source>
        <translation>Mars</translation>
    </message>
    <message>
        <source>Jupiter</source>
        <translation>Jupiter</translation>
    </message>
    <message>
        <source>Saturn</source>
        <translation>Saturn</translation>
    </message>
    <message>
        <source>Uranus</source>
        <translation>Uranus</translation>
    </message>
    <message>
        <source>Neptun</source>
        <translation>Neptune</translation>
    </message>
    <message>
        <source>Pluto</source>
        <translation>Pluto</translation>
    </message>
    <message>
        <source>Mondknoten</source>
        <translation>North Node</translation>
    </message>
    <message>
        <source>Lilith</source>
        <translation>Lilith</translation>
    </message>
    <message>
        <source>Chiron</source>
        <translation>Chiron</translation>
    </message>
    <message>
        <source>Ceres</source>
        <translation>Ceres</translation>
    </message>
    <message>
        <source>Pallas</source>
        <translation>Pallas</translation>
    </message>
    <message>
        <source>Juno</source>
        <translation>Juno</translation>
    </message>
    <message>
        <source>Vesta</source>
        <translation>Vesta</translation>
    </message>
    <message>
        <source>Widder</source>
        <translation>Aries</translation>
    </message>
    <message>
        <source>Stier</source>
        <translation>Taurus</translation>
    </message>
    <message>
        <source>Zwillinge</source>
        <translation>Gemini</translation>
    </message>
    <message>
        <source>Krebs</source>
        <translation>Cancer</translation>
    </message>
    <message>
        <source>Löwe</source>
        <translation>Leo</translation>
    </message>
    <message>
        <source>Jungfrau</source>
        <translation>Virgo</translation>
    </message>
    <message>
        <source>Waage</source>
        <translation>Libra</translation>
    </message>
    <message>
        <source>Skorpion</source>
        <translation>Scorpio</translation>
    </message>
    <message>
        <source>Schütze</source>
        <translation>Sagittarius</translation>
    </message>
    <message>
        <source>Steinbock</source>
        <translation>Capricorn</translation>
    </message>
    <message>
        <source>Wassermann</source>
        <translation>Aquarius</translation>
    </message>
    <message>
        <source>Fische</source>
        <translation>Pisces</translation>
    </message>
    <message>
        <source>Konjunktion</source>
        <translation>Conjunction</translation>
    </message>
    <message>
        <source>Halbsextil</source>
        <translation>Semi-sextile</translation>
    </message>
    <message>
        <source>Sextil</source>
        <translation>Sextile</translation>
    </message>
    <message>
        <source>Quadrat</source>
        <translation>Square</translation>
    </message>
    <message>
        <source>Trigon</source>
        <translation>Trine</translation>
    </message>
    <message>
        <source>Quincunx</source>
        <translation>Quincunx</translation>
    </message>
    <message>
        <source>Opposition</source>
        <translation>Opposition</translation>
    </message>
    <message>
        <source>Haus 2</source>
        <translation>House 2</translation>
    </message>
    <message>
        <source>Haus 3</source>
        <translation>House 3</translation>
    </message>
    <message>
        <source>Haus 4 (IC)</source>
        <translation>House 4 (IC)</translation>
    </message>
    <message>
        <source>Haus 5</source>
        <translation>House 5</translation>
    </message>
    <message>
        <source>Haus 6</source>
        <translation>House 6</translation>
    </message>
    <message>
        <source>Haus 8</source>
        <translation>House 8</translation>
    </message>
    <message>
        <source>Haus 9</source>
        <translation>House 9</translation>
    </message>
    <message>
        <source>Haus 10 (MC)</source>
        <translation>House 10 (MC)</translation>
    </message>
    <message>
        <source>Haus 11</source>
        <translation>House 11</translation>
    </message>
    <message>
        <source>Haus 12</source>
        <translation>House 12</translation>
    </message>
    <message>
        <source>Koch</source>
        <translation>Koch</translation>
    </message>
    <message>
        <source>Placidus</source>
        <translation>Placidus</translation>
    </message>
    <message>
        <source>Äqual (ASC)</source>
        <translation>Equal (ASC)</translation>
    </message>
    <message>
        <source>Äqual (MC)</source>
        <translation>Equal (MC)</translation>
    </message>
    <message>
        <source>Ganze Zeichen</source>
        <translation>Whole Sign</translation>
    </message>
    <message>
        <source>Topozentrisch</source>
        <translation>Topocentric</translation>
    </message>
    <message>
        <source>Campanus</source>
        <translation>Campanus</translation>
    </message>
    <message>
        <source>Meridian</source>
        <translation>Meridian</translation>
    </message>
    <message>
        <source>Regiomontanus</source>
        <translation>Regiomontanus</translation>
    </message>
    <message>
        <source>Porphyry</source>
        <translation>Porphyry</translation>
    </message>
    <message>
        <source>Porphyry (neu)</source>
        <translation>Porphyry (new)</translation>
    </message>
    <message>
        <source>Morinus</source>
        <translation>Morinus</translation>
    </message>
    <message>
        <source>Alcabitius</source>
        <translation>Alcabitius</translation>
    </message>
    <message>
        <source>Keine Häuser</source>
        <translation>No houses</translation>
    </message>
    <message>
        <source>Äqual</source>
        <translation>Equal</translation>
    </message>
    <message>
        <source>Ganze Z.</source>
        <translation>Whole</translation>
    </message>
    <message>
        <source>Topoz.</source>
        <translation>Topo</translation>
    </message>
    <message>
        <source>Regiom.</source>
        <translation>Regio</translation>
    </message>
    <message>
        <source>Porph. (neu)</source>
        <translation>Porph. (new)</translation>
    </message>
    <message>
        <source>Alcab.</source>
        <translation>Alcab</translation>
    </message>
    <message>
        <source>Haus 1 (ASC)</source>
        <translation>House 1 (ASC)</translation>
    </message>
    <message>
        <source>Haus 7 (DSC)</source>
        <translation>House 7 (DSC)</translation>
    </message>
    <message>
        <source>ASC</source>
        <translation>ASC</translation>
    </message>
    <message>
        <source>IC</source>
        <translation>IC</translation>
    </message>
    <message>
        <source>DSC</source>
        <translation>DSC</translation>
    </message>
    <message>
        <source>MC</source>
        <translation>MC</translation>
    </message>
    <message>
        <source>Radix</source>
        <translation>Natal chart</translation>
    </message>
    <message>
        <source>Synastrie</source>
        <translation>Synastry</translation>
    </message>
    <message>
        <source>Transit</source>
        <translation>Transit</translation>
    </message>
    <message>
        <source>Composit</source>
        <translation>Composite</translation>
    </message>
    <message>
        <source>Combine</source>
        <translation>Combine</translation>
    </message>
    <message>
        <source>Direkt</source>
        <translation>Direct</translation>
    </message>
    <message>
        <source>Sekundärprogression</source>
        <translation>Secondary Progression</translation>
    </message>
    <message>
        <source>Solarbogen-Direktion</source>
        <translation>Solar Arc Direction</translation>
    </message>
    <message>
        <source>Solar</source>
        <translation>Solar Return</translation>
    </message>
    <message>
        <source>Lunar</source>
        <translation>Lunar Return</translation>
    </message>
    <message>
        <source>Davison</source>
        <translation>Davison</translation>
    </message>
    <message>
        <source>Halbquadrat</source>
        <translation>Semi-square</translation>
    </message>
    <message>
        <source>Anderthalbquadrat</source>
        <translation>Sesquiquadrate</translation>
    </message>
    <message>
        <source>Quintil</source>
        <translation>Quintile</translation>
    </message>
    <message>
        <source>Biquintil</source>
        <translation>Biquintile</translation>
    </message>
    <message>
        <source>Relocation</source>
        <translation>Relocation</translation>
    </message>
    <message>
        <source>Harmonische</source>
        <translation>Harmonic</translation>
    </message>
</context>
<context>
    <name>OrteDB</name>
    <message>
        <source>Kann Datei nicht öffnen: %1</source>
        <translation>Cannot open file: %1</translation>
    </message>
    <message>
        <source>Kein Dateipfad angegeben</source>
        <translation>No file path given</translation>
    </message>
    <message>
        <source>„%1“ ist keine Ortsdatei: die Personen-, Einstellungs-, Sitzungs- und Sprachdateien werden nie mit Orten überschrieben</source>
        <translation>“%1” is not a place file: the person, settings, session and language files are never overwritten with places</translation>
    </message>
    <message>
        <source>„%1“ ist keine Ortsdatei, sondern die Zeitzonen-Datei einer Ortsdatei</source>
        <translation>“%1” is not a place file but the time-zone file of a place file</translation>
    </message>
    <message>
        <source>„%1“ ist keine Ortsdatei: der Name einer Ortsdatei endet auf „.dat“ (die Zeitzonen-Datei „%2“ gehört zu „%3“)</source>
        <translation>“%1” is not a place file: the name of a place file ends in “.dat” (the time-zone file “%2” belongs to “%3”)</translation>
    </message>
    <message>
        <source>Kann Datei nicht schreiben: %1 (%2)</source>
        <translation>Cannot write file: %1 (%2)</translation>
    </message>
    <message>
        <source>Die Zeitzonen-Datei %1 konnte nicht gelesen werden und wird nicht überschrieben; die Orte wurden nicht gespeichert: %2</source>
        <translation>The time-zone file %1 could not be read and is not overwritten; the places were not saved: %2</translation>
    </message>
    <message>
        <source>Die Ortsdatei %1 konnte nicht gelesen werden und wird nicht überschrieben: %2</source>
        <translation>The place file %1 could not be read and is not overwritten: %2</translation>
    </message>
    <message>
        <source>Der Ort „%1“ wurde inzwischen von einem anderen Programm geändert; die Änderung wurde nicht gespeichert. Die Ortsliste zeigt jetzt den Stand der Datei %2.</source>
        <translation>The place “%1” was changed by another program in the meantime; the change was not saved. The place list now shows the contents of the file %2.</translation>
    </message>
</context>
<context>
    <name>PersonDB</name>
    <message>
        <source>Kein Datenpfad gesetzt</source>
        <translation>No data path set</translation>
    </message>
    <message>
        <source>Die Personendatei %1 konnte nicht gelesen werden und wird nicht überschrieben</source>
        <translation>The person file %1 could not be read and will not be overwritten</translation>
    </message>
    <message>
        <source>Die Personendatei %1 konnte nicht gelesen werden und wird nicht überschrieben: %2</source>
        <translation>The person file %1 could not be read and is not overwritten: %2</translation>
    </message>
    <message>
        <source>Die Person „%1“ wurde inzwischen von einem anderen Programm geändert oder gelöscht; die Änderung wurde nicht gespeichert. Die Personenliste zeigt jetzt den Stand der Datei %2.</source>
        <translation>The person “%1” was changed or deleted by another program in the meantime; the change was not saved. The person list now shows the contents of the file %2.</translation>
    </message>
    <message>
        <source>Die Zusatzdatei %1 konnte nicht gelesen werden und wird nicht überschrieben</source>
        <translation>The companion file %1 could not be read and is not overwritten</translation>
    </message>
</context>
<context>
    <name>PersonExchange</name>
    <message>
        <source>%1 „%2“ wird als „%3“ gespeichert</source>
        <translation>%1 “%2” is stored as “%3”</translation>
    </message>
    <message>
        <source>Der Name</source>
        <translation>The surname</translation>
    </message>
    <message>
        <source>Der Vorname</source>
        <translation>The first name</translation>
    </message>
    <message>
        <source>Der Beruf</source>
        <translation>The occupation</translation>
    </message>
    <message>
        <source>Der Ort</source>
        <translation>The place</translation>
    </message>
    <message>
        <source>Das Land</source>
        <translation>The country</translation>
    </message>
</context>
<context>
    <name>PersonExtras</name>
    <message>
        <source>Name, Vorname, Datum, Zeit und sieben Angaben erwartet</source>
        <translation>surname, first name, date, time and seven fields expected</translation>
    </message>
    <message>
        <source>unbekannte Bewertung „%1“</source>
        <translation>unknown rating “%1”</translation>
    </message>
    <message>
        <source>unbekannte Zeitzone „%1“</source>
        <translation>unknown time zone “%1”</translation>
    </message>
    <message>
        <source>Fehler in der Datei %1, Zeile %2: %3</source>
        <translation>Error in the file %1, line %2: %3</translation>
    </message>
</context>
<context>
    <name>PersonTable</name>
    <message>
        <source>Unbekannte Bewertung „%1“ nicht übernommen</source>
        <translation>Unknown rating “%1” not taken</translation>
    </message>
    <message>
        <source>Unbekannte Art „%1“, Person angenommen</source>
        <translation>Unknown kind “%1”; person assumed</translation>
    </message>
    <message>
        <source>Unbekannter Kalender „%1“, gregorianisch angenommen</source>
        <translation>Unknown calendar “%1”; Gregorian assumed</translation>
    </message>
    <message>
        <source>Unbekannte Zeitzone „%1“ nicht übernommen</source>
        <translation>Unknown time zone “%1” not taken</translation>
    </message>
    <message>
        <source>%1 fehlt</source>
        <translation>%1 is missing</translation>
    </message>
    <message>
        <source>%1 „%2“ ist ungültig</source>
        <translation>%1 “%2” is invalid</translation>
    </message>
    <message>
        <source>Der Tag</source>
        <translation>The day</translation>
    </message>
    <message>
        <source>Der Monat</source>
        <translation>The month</translation>
    </message>
    <message>
        <source>Das Jahr</source>
        <translation>The year</translation>
    </message>
    <message>
        <source>Die Uhrzeit</source>
        <translation>The time</translation>
    </message>
    <message>
        <source>Die Breite</source>
        <translation>The latitude</translation>
    </message>
    <message>
        <source>Die Länge</source>
        <translation>The longitude</translation>
    </message>
    <message>
        <source>Das Datum ist ungültig</source>
        <translation>The date is invalid</translation>
    </message>
    <message>
        <source>Die Sommerzeit „%1“ ist ungültig</source>
        <translation>The summer time “%1” is invalid</translation>
    </message>
    <message>
        <source>Die Zeitzone „%1“ ist ungültig</source>
        <translation>The time zone “%1” is invalid</translation>
    </message>
    <message>
        <source>Die Zeitzone fehlt</source>
        <translation>The time zone is missing</translation>
    </message>
    <message>
        <source>Die Kopfzeile nennt die Spalte „%1“ nicht</source>
        <translation>The header row does not name the column “%1”</translation>
    </message>
    <message>
        <source>Die Zeile hat mehr Felder als die Kopfzeile</source>
        <translation>The row has more fields than the header row</translation>
    </message>
    <message>
        <source>Kein gültiges JSON: %1</source>
        <translation>No valid JSON: %1</translation>
    </message>
    <message>
        <source>Kein JSON-Objekt</source>
        <translation>No JSON object</translation>
    </message>
</context>
<context>
    <name>PersonsCommand</name>
    <message>
        <source>Aufruf: velmora-cli persons [--search TEXT] [--json] [--data VERZ]

Listet die Personen der Personendatei &quot;zentanam.dat&quot; im Daten-Verzeichnis, sortiert nach
Name und Vorname. Mit --search nur die (höchstens 100) Personen, deren Name oder Vorname
mit TEXT beginnt. Die Datei wird nur gelesen.
</source>
        <translation>Usage: velmora-cli persons [--search TEXT] [--json] [--data DIR]

Lists the persons of the person file &quot;zentanam.dat&quot; in the data directory, sorted by
surname and first name. With --search only the (at most 100) persons whose surname or
first name begins with TEXT. The file is only read.
</translation>
    </message>
    <message>
        <source>1 Person</source>
        <translation>1 person</translation>
    </message>
    <message>
        <source>%1 Personen</source>
        <translation>%1 persons</translation>
    </message>
    <message>
        <source>  (beschädigt)</source>
        <translation>  (damaged)</translation>
    </message>
    <message>
        <source>--%1 gehört zu „persons import“ oder „persons export“</source>
        <translation>--%1 belongs to “persons import” or “persons export”</translation>
    </message>
</context>
<context>
    <name>PersonsExchange</name>
    <message>
        <source>Unbekanntes Format „%1“ (aaf, csv oder json)</source>
        <translation>Unknown format “%1” (aaf, csv or json)</translation>
    </message>
    <message>
        <source>(ohne Namen)</source>
        <translation>(no name)</translation>
    </message>
    <message>
        <source>
       velmora-cli persons import DATEI [--format aaf|csv|json] [--dry-run]
                                 [--duplicates skip|replace|keep]
       velmora-cli persons export [--format aaf|csv|json] [--search TEXT] [--out DATEI]

&quot;import&quot; liest Geburtsdaten aus AAF, CSV (Kopfzeile mit Spaltennamen) oder JSON und nimmt sie in
die Personendatei auf; das Format folgt sonst aus der Endung oder dem Inhalt. Eine Person mit
gleichem Namen und gleichem Geburtszeitpunkt wie eine gespeicherte ist doppelt: skip lässt sie
aus (Voreinstellung), replace ersetzt die gespeicherte, keep behält beide. Mit --dry-run wird
nur berichtet, nichts gespeichert. Probleme einzelner Datensätze stehen in der Ausgabe.
&quot;export&quot; schreibt alle (oder die mit --search gefundenen) Personen nach --out oder auf die
Standardausgabe, als AAF (Voreinstellung), CSV oder JSON.
</source>
        <translation>
       velmora-cli persons import FILE [--format aaf|csv|json] [--dry-run]
                                 [--duplicates skip|replace|keep]
       velmora-cli persons export [--format aaf|csv|json] [--search TEXT] [--out FILE]

&quot;import&quot; reads birth data from AAF, CSV (a header row naming the columns) or JSON and takes
them into the person file; without --format the format follows from the suffix or the content.
A person with the same name and birth moment as a stored one is a duplicate: skip leaves it out
(default), replace replaces the stored one, keep keeps both. With --dry-run the import is only
reported, nothing is saved. Problems of single records are part of the output.
&quot;export&quot; writes all persons (or those --search finds) to --out or to the standard output,
as AAF (default), CSV or JSON.
</translation>
    </message>
    <message>
        <source>Für „persons import“ fehlt die Datei</source>
        <translation>“persons import” lacks the file</translation>
    </message>
    <message>
        <source>--%1 passt nicht zu „persons import“</source>
        <translation>--%1 does not go with “persons import”</translation>
    </message>
    <message>
        <source>Unbekannte Regel für Doppelte „%1“ (skip, replace oder keep)</source>
        <translation>Unknown rule for duplicates “%1” (skip, replace or keep)</translation>
    </message>
    <message>
        <source>Kann Datei nicht öffnen: %1</source>
        <translation>Cannot open file: %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Zeile %1 (%2): %3
</source>
        <translation>Line %1 (%2): %3
</translation>
    </message>
    <message>
        <source>Ohne Platz in Velmora, übergangen: %1 (%2-mal)
</source>
        <translation>No place for it in Velmora, passed over: %1 (%2 times)
</translation>
    </message>
    <message>
        <source>%1 Datensätze (%2, %3): %4 neu, %5 ersetzt, %6 doppelt übersprungen, %7 doppelt behalten, %8 nicht importierbar</source>
        <translation>%1 records (%2, %3): %4 new, %5 replaced, %6 duplicates skipped, %7 duplicates kept, %8 not importable</translation>
    </message>
    <message>
        <source> (Probelauf, nichts gespeichert)</source>
        <translation> (dry run, nothing saved)</translation>
    </message>
    <message>
        <source>--%1 passt nicht zu „persons export“</source>
        <translation>--%1 does not go with “persons export”</translation>
    </message>
    <message>
        <source>1 Person nach %1 geschrieben</source>
        <translation>1 person written to %1</translation>
    </message>
    <message>
        <source>%1 Personen nach %2 geschrieben</source>
        <translation>%1 persons written to %2</translation>
    </message>
</context>
<context>
    <name>PlaceCsv</name>
    <message>
        <source>Kann Datei nicht öffnen: %1</source>
        <translation>Cannot open file: %1</translation>
    </message>
    <message>
        <source>Unerwartete Kopfzeile in %1, erwartet: name,country,latitude,longitude,zone[,tz]</source>
        <translation>Unexpected header line in %1, expected: name,country,latitude,longitude,zone[,tz]</translation>
    </message>
    <message>
        <source>Nicht geschlossenes Anführungszeichen in Zeile %1 von %2; es wurde nichts importiert</source>
        <translation>Unclosed quotation mark in line %1 of %2; nothing was imported</translation>
    </message>
</context>
<context>
    <name>PlaceZones</name>
    <message>
        <source>Land, Breite, Länge und Zeitzone erwartet</source>
        <translation>country, latitude, longitude and time zone expected</translation>
    </message>
    <message>
        <source>Steuerzeichen in der Zeitzone</source>
        <translation>control characters in the time zone</translation>
    </message>
    <message>
        <source>unbekannte Zeitzone „%1“</source>
        <translation>unknown time zone “%1”</translation>
    </message>
    <message>
        <source>Fehler in der Zeitzonen-Datei %1, Zeile %2: %3</source>
        <translation>Error in the time zone file %1, line %2: %3</translation>
    </message>
</context>
<context>
    <name>PlacesCommand</name>
    <message>
        <source>Aufruf: velmora-cli places [--search TEXT] [--file NAME] [--json] [--data VERZ]
       velmora-cli places import DATEI.csv --file NAME [--json] [--data VERZ]

Listet die Orte einer Ortsdatei des Daten-Verzeichnisses (Voreinstellung &quot;zentager.dat&quot;)
in Dateireihenfolge; mit --search die (höchstens 100) Orte, deren Name mit TEXT beginnt,
sortiert nach Namen. Die Datei wird dabei nur gelesen.

&quot;import&quot; liest eine CSV-Datei und schreibt daraus die Ortsdatei NAME im
Daten-Verzeichnis neu. Eine vorhandene Datei wird dabei ersetzt; sie bleibt erhalten,
wenn das Schreiben misslingt.
</source>
        <translation>Usage: velmora-cli places [--search TEXT] [--file NAME] [--json] [--data DIR]
       velmora-cli places import FILE.csv --file NAME [--json] [--data DIR]

Lists the places of a place file in the data directory (default &quot;zentager.dat&quot;)
in file order; with --search the (at most 100) places whose name begins with TEXT,
sorted by name. The file is only read.

&quot;import&quot; reads a CSV file and writes the place file NAME in the data directory
from it. A file already there is replaced; it stays as it was when writing fails.
</translation>
    </message>
    <message>
        <source>--file erwartet einen Dateinamen im Daten-Verzeichnis, keinen Pfad: „%1“</source>
        <translation>--file expects a file name in the data directory, not a path: “%1”</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>W</source>
        <translation>W</translation>
    </message>
    <message>
        <source>O</source>
        <translation>E</translation>
    </message>
    <message>
        <source>Für „places import“ fehlt die CSV-Datei</source>
        <translation>“places import” needs the CSV file</translation>
    </message>
    <message>
        <source>--search passt nicht zu „places import“</source>
        <translation>--search does not go with “places import”</translation>
    </message>
    <message>
        <source>Für „places import“ fehlt --file NAME (die zu schreibende Ortsdatei)</source>
        <translation>“places import” needs --file NAME (the place file to write)</translation>
    </message>
    <message>
        <source>CSV-Datei nicht lesbar: %1</source>
        <translation>CSV file not readable: %1</translation>
    </message>
    <message>
        <source>Keine Orte in %1 gefunden; %2 nicht geschrieben</source>
        <translation>No places found in %1; %2 not written</translation>
    </message>
    <message>
        <source>%1 Orte aus %2 nach %3 geschrieben, %4 Zeilen übersprungen</source>
        <translation>%1 places from %2 written to %3, %4 lines skipped</translation>
    </message>
    <message>
        <source>1 Ort</source>
        <translation>1 place</translation>
    </message>
    <message>
        <source>%1 Orte</source>
        <translation>%1 places</translation>
    </message>
    <message>
        <source>%1; --file muss eine Ortsdatei nennen (z. B. zentager.dat)</source>
        <translation>%1; --file must name a place file (e.g. zentager.dat)</translation>
    </message>
</context>
<context>
    <name>PrintCommand</name>
    <message>
        <source>Es fehlt --out DATEI.pdf</source>
        <translation>--out FILE.pdf is missing</translation>
    </message>
    <message>
        <source>Die Ziel-Datei muss auf .pdf enden: %1</source>
        <translation>The target file must end in .pdf: %1</translation>
    </message>
    <message>
        <source>Unbekanntes Papierformat: „%1“ (erlaubt: a4, letter)</source>
        <translation>Unknown paper size: “%1” (allowed: a4, letter)</translation>
    </message>
    <message>
        <source>Aufruf: velmora-cli print --out DATEI.pdf GEBURTSDATEN [--type 0|1|2] [--page a4|letter]
                         [--wheel-style modern|classic|contrast] [--json] [--data VERZ]
                         [--ephe VERZ]

Druckt das Horoskop ohne Bildschirm in eine PDF-Datei, mit denselben Seiten wie der Befehl
&quot;Drucken...&quot; des Programms: Seite 1 der Kopf (Name, Zeitpunkt, Ort, Häusersystem,
Tierkreis) und das Rad über die Breite der Seite, dann Positionen, Häuser und Aspekt-Tabelle,
die Koordinaten, die Analyse, das Aspektgitter und mit --midpoints die Scheibe. Orben und
Teilungsringe kommen aus &quot;zentaini.dat&quot; bzw. &quot;default.dat&quot; des Daten-Verzeichnisses.

  --out DATEI.pdf       Ziel-Datei; eine vorhandene Datei bleibt bei einem Fehler erhalten
  --type 0|1|2          Horoskoptyp: 0 Radix (Voreinstellung), 1 Synastrie, 2 Transit
  --page a4|letter      Papierformat (Voreinstellung a4)
  --wheel-style STIL    Stil des Rades: modern (Voreinstellung), classic oder contrast

Mit --technique wird das Horoskop der Technik gedruckt (bei progression und solar-arc das
fortgeschrittene bzw. dirigierte Horoskop), mit ihrem Namen als Überschrift.

Methoden (nur für diesen Aufruf, die Einstellungen bleiben):
  --zodiac tropical|sidereal  --ayanamsa NAME
                        Tierkreis und Ayanamsa wie beim Befehl chart
  --midpoints           eine Seite mit der Halbsummen-Scheibe und den Halbsummenbäumen
  --dial 90|45|22.5|360 Größe der Scheibe (Voreinstellung 90)
  --midpoint-orb GRAD   Orbis der Halbsummenbäume (Voreinstellung 1,5)
  --uranian             mit den acht transneptunischen Punkten auf der Scheibe

</source>
        <translation>Usage: velmora-cli print --out FILE.pdf BIRTHDATA [--type 0|1|2] [--page a4|letter]
                         [--wheel-style modern|classic|contrast] [--json] [--data DIR]
                         [--ephe DIR]

Prints the chart without a screen to a PDF file, with the same pages as the program&apos;s
&quot;Print...&quot; command: page 1 the header (name, moment, place, house system, zodiac)
and the wheel across the width of the page, then positions, houses and aspect grid, the
coordinates, the analysis, the aspect grid and with --midpoints the dial. Orbs and
division rings come from &quot;zentaini.dat&quot; or &quot;default.dat&quot; in the data directory.

  --out FILE.pdf        target file; a file already there stays as it was on an error
  --type 0|1|2          chart type: 0 natal (default), 1 synastry, 2 transit
  --page a4|letter      paper size (default a4)
  --wheel-style STYLE   style of the wheel: modern (default), classic or contrast

With --technique the chart of the technique is printed (for progression and solar-arc
the progressed or directed chart), with its name as the heading.

Methods (for this call only, the settings stay):
  --zodiac tropical|sidereal  --ayanamsa NAME
                        zodiac and ayanamsa as for the chart command
  --midpoints           a page with the midpoint dial and the midpoint trees
  --dial 90|45|22.5|360 size of the dial (default 90)
  --midpoint-orb DEG    orb of the midpoint trees (default 1.5)
  --uranian             with the eight Uranian points on the dial

</translation>
    </message>
    <message numerus="yes">
        <source>%1 für %2 gedruckt: %3 (%n Seiten, %4)</source>
        <translation>
            <numerusform>%1 for %2 printed: %3 (%n page, %4)</numerusform>
            <numerusform>%1 for %2 printed: %3 (%n pages, %4)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RadixFix</name>
    <message>
        <source>Ungültige Geburtsdaten: %1 %2 (erlaubt: %3 bis %4)</source>
        <translation>Invalid birth data: %1 %2 (allowed: %3 to %4)</translation>
    </message>
    <message>
        <source>Länge</source>
        <translation>longitude</translation>
    </message>
    <message>
        <source>Breite</source>
        <translation>latitude</translation>
    </message>
    <message>
        <source>Zeitzone</source>
        <translation>time zone</translation>
    </message>
    <message>
        <source>Sommerzeit</source>
        <translation>summer time</translation>
    </message>
    <message>
        <source>Ungültige Geburtsdaten: Uhrzeit %1 Stunden (erlaubt: 0 bis unter 24)</source>
        <translation>Invalid birth data: time %1 hours (allowed: 0 to less than 24)</translation>
    </message>
    <message>
        <source>Ungültige Geburtsdaten: Das Datum %1 gibt es nicht</source>
        <translation>Invalid birth data: the date %1 does not exist</translation>
    </message>
</context>
<context>
    <name>RelocationInput</name>
    <message>
        <source>  --relocate-at ORT oder --relocate-lon GRAD --relocate-lat GRAD [--relocate-zone STUNDEN]
                        relocation: der Ort, für den das Geburtshoroskop versetzt wird
                        (ohne Zeitzone die nautische Zone der Länge)
</source>
        <translation>  --relocate-at PLACE or --relocate-lon DEG --relocate-lat DEG [--relocate-zone HOURS]
                        relocation: the place the birth chart is relocated to
                        (without a zone the nautical zone of the longitude)
</translation>
    </message>
    <message>
        <source>Die Angaben --relocate-... gelten nur für --technique relocation</source>
        <translation>The options --relocate-... apply only to --technique relocation</translation>
    </message>
    <message>
        <source>--relocate-at und --relocate-lon/--relocate-lat/--relocate-zone schließen sich aus</source>
        <translation>--relocate-at and --relocate-lon/--relocate-lat/--relocate-zone exclude each other</translation>
    </message>
    <message>
        <source>Für --technique relocation fehlt der Ort: --relocate-at ORT oder --relocate-lon GRAD --relocate-lat GRAD</source>
        <translation>--technique relocation has no place: --relocate-at PLACE or --relocate-lon DEG --relocate-lat DEG</translation>
    </message>
    <message>
        <source>--relocate-at braucht einen Ortsnamen</source>
        <translation>--relocate-at needs a place name</translation>
    </message>
</context>
<context>
    <name>ResourcePaths</name>
    <message>
        <source>Daten-Verzeichnis %1 kann nicht angelegt werden: %2 (%3)</source>
        <translation>Data directory %1 cannot be created: %2 (%3)</translation>
    </message>
    <message>
        <source>kein Verzeichnis</source>
        <translation>not a directory</translation>
    </message>
    <message>
        <source>%1 (eine symbolische Verknüpfung)</source>
        <translation>%1 (a symbolic link)</translation>
    </message>
    <message>
        <source>%1 (keine normale Datei)</source>
        <translation>%1 (not a regular file)</translation>
    </message>
</context>
<context>
    <name>SafeFile</name>
    <message>
        <source>ein Verzeichnis</source>
        <translation>a directory</translation>
    </message>
    <message>
        <source>eine FIFO</source>
        <translation>a FIFO</translation>
    </message>
    <message>
        <source>ein Gerät</source>
        <translation>a device</translation>
    </message>
    <message>
        <source>ein Socket</source>
        <translation>a socket</translation>
    </message>
    <message>
        <source>ein Eintrag unbekannter Art</source>
        <translation>an entry of unknown kind</translation>
    </message>
    <message>
        <source>kein Speicherplatz mehr auf dem Datenträger</source>
        <translation>no space left on the device</translation>
    </message>
    <message>
        <source>Datei zu groß für das Dateisystem oder das Limit des Prozesses</source>
        <translation>file too large for the file system or the limit of the process</translation>
    </message>
    <message>
        <source>Speicherkontingent erschöpft</source>
        <translation>disk quota exceeded</translation>
    </message>
    <message>
        <source>keine Berechtigung</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>Dateisystem nur lesbar</source>
        <translation>read-only file system</translation>
    </message>
    <message>
        <source>nicht vorhanden</source>
        <translation>does not exist</translation>
    </message>
    <message>
        <source>ein Teil des Pfads ist kein Verzeichnis</source>
        <translation>a part of the path is not a directory</translation>
    </message>
    <message>
        <source>zu viele symbolische Verknüpfungen (Schleife)</source>
        <translation>too many symbolic links (loop)</translation>
    </message>
    <message>
        <source>Ein-/Ausgabefehler</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>Dateiname zu lang</source>
        <translation>file name too long</translation>
    </message>
    <message>
        <source>Kann Datei nicht öffnen: %1 (%2)</source>
        <translation>Cannot open file: %1 (%2)</translation>
    </message>
    <message>
        <source>Kann Datei nicht öffnen: %1 (%2, keine normale Datei)</source>
        <translation>Cannot open file: %1 (%2, not a regular file)</translation>
    </message>
    <message>
        <source>Datei zu groß: %1 (%2 Bytes, höchstens %3 Bytes erlaubt)</source>
        <translation>File too large: %1 (%2 bytes, at most %3 bytes allowed)</translation>
    </message>
    <message>
        <source>Kann Datei nicht lesen: %1 (%2)</source>
        <translation>Cannot read file: %1 (%2)</translation>
    </message>
    <message>
        <source>Datei zu groß: %1 (mehr als %2 Bytes)</source>
        <translation>File too large: %1 (more than %2 bytes)</translation>
    </message>
    <message>
        <source>Kann Datei nicht schreiben: %1 (%2)</source>
        <translation>Cannot write file: %1 (%2)</translation>
    </message>
    <message>
        <source>Kann Datei nicht schreiben: %1 (eine symbolische Verknüpfung; sie wird nicht ersetzt)</source>
        <translation>Cannot write file: %1 (a symbolic link; it is not replaced)</translation>
    </message>
    <message>
        <source>Kann Datei nicht schreiben: %1 (%2, keine normale Datei)</source>
        <translation>Cannot write file: %1 (%2, not a regular file)</translation>
    </message>
    <message>
        <source>Datei kann nicht geschrieben werden: %1 (%2)</source>
        <translation>Cannot write file: %1 (%2)</translation>
    </message>
    <message>
        <source>Datei kann nicht geschrieben werden: %1 (eine symbolische Verknüpfung ins Leere: %2)</source>
        <translation>Cannot write file: %1 (a dangling symbolic link: %2)</translation>
    </message>
    <message>
        <source>Datei kann nicht geschrieben werden: %1 ist %2, keine normale Datei</source>
        <translation>Cannot write file: %1 is %2, not a regular file</translation>
    </message>
    <message>
        <source>der Empfänger hat die Pipe geschlossen</source>
        <translation>the reader closed the pipe</translation>
    </message>
</context>
<context>
    <name>StartUp</name>
    <message>
        <source>Warnung</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Nicht alle Daten-Dateien konnten nach
%1
kopiert werden: %2</source>
        <translation>Some data files could not be copied to
%1:
%2</translation>
    </message>
    <message>
        <source>Daten-Verzeichnis nicht gefunden:
%1

Bitte stellen Sie sicher, dass die Daten-Dateien vorhanden sind.</source>
        <translation>Data directory not found:
%1

Please make sure that the data files are there.</translation>
    </message>
    <message>
        <source>Ephemeriden-Verzeichnis nicht gefunden:
%1

Bitte laden Sie die Swiss Ephemeris Dateien herunter.</source>
        <translation>Ephemeris directory not found:
%1

Please download the Swiss Ephemeris files.</translation>
    </message>
    <message>
        <source>Keine Orte-Datenbank gefunden in:
%1

Erwartet: zentaorg.dat, zentager.dat, europa.dat</source>
        <translation>No place database found in:
%1

Expected: zentaorg.dat, zentager.dat, europa.dat</translation>
    </message>
    <message>
        <source>%1

Es gelten die Voreinstellungen; das nächste Speichern der Einstellungen ersetzt die Datei.</source>
        <translation>%1

The defaults apply; the next time the settings are saved, the file is replaced.</translation>
    </message>
</context>
<context>
    <name>SwissEph</name>
    <message>
        <source>Unbekannter Planet: %1</source>
        <translation>Unknown planet: %1</translation>
    </message>
    <message>
        <source>Ephemeriden-Datei fehlt: %1 am %2.%3.%4 wurde mit der eingebauten, weniger genauen Näherung (Moshier) berechnet (%5)</source>
        <translation>Ephemeris file missing: %1 on %2.%3.%4 was computed with the built-in, less precise approximation (Moshier) (%5)</translation>
    </message>
    <message>
        <source>Nutation nicht berechenbar</source>
        <translation>Nutation cannot be computed</translation>
    </message>
</context>
<context>
    <name>TechniqueInput</name>
    <message>
        <source>Unbekannte Technik für --technique: „%1“ (erlaubt: %2)</source>
        <translation>Unknown technique for --technique: “%1” (allowed: %2)</translation>
    </message>
    <message>
        <source>--target gilt nur für --technique progression, solar-arc und lunar-return</source>
        <translation>--target applies only to --technique progression, solar-arc and lunar-return</translation>
    </message>
    <message>
        <source>--year gilt nur für --technique solar-return</source>
        <translation>--year applies only to --technique solar-return</translation>
    </message>
    <message>
        <source>--return-lon, --return-lat und --return-zone gelten nur für --technique solar-return und lunar-return</source>
        <translation>--return-lon, --return-lat and --return-zone apply only to --technique solar-return and lunar-return</translation>
    </message>
    <message>
        <source>Die Angaben --partner-... gelten nur für --technique composite und davison</source>
        <translation>The --partner-... options apply only to --technique composite and davison</translation>
    </message>
    <message>
        <source>Für --technique %1 fehlt --target JJJJ-MM-TT[THH:MM]</source>
        <translation>--technique %1 needs --target YYYY-MM-DD[THH:MM]</translation>
    </message>
    <message>
        <source>Für --technique solar-return fehlt --year JJJJ</source>
        <translation>--technique solar-return needs --year YYYY</translation>
    </message>
    <message>
        <source>Für einen anderen Ort fehlen: %1</source>
        <translation>Missing for another place: %1</translation>
    </message>
    <message>
        <source>Für --technique %1 fehlt die zweite Person: --partner-person TEXT oder --partner-date, --partner-time, --partner-zone, --partner-lon, --partner-lat</source>
        <translation>--technique %1 needs the second person: --partner-person TEXT or --partner-date, --partner-time, --partner-zone, --partner-lon, --partner-lat</translation>
    </message>
    <message>
        <source>Zeitpunkt der Positionen (UTC): %1
</source>
        <translation>Moment of the positions (UTC): %1
</translation>
    </message>
    <message>
        <source>Ein Composit hat keinen Zeitpunkt; die Zeile darunter zeigt die Geburt der ersten Person.
</source>
        <translation>A composite has no moment; the line below shows the birth of the first person.
</translation>
    </message>
    <message>
        <source>Solarbogen: %1°
</source>
        <translation>Solar arc: %1°
</translation>
    </message>
    <message>
        <source>
Aspekte zwischen den Ringen (außen / Radix):
</source>
        <translation>
Aspects between the rings (outer / natal):
</translation>
    </message>
    <message>
        <source>  %1 %2 %3 Abstand %4°
</source>
        <translation>  %1 %2 %3 separation %4°
</translation>
    </message>
    <message>
        <source>  keine
</source>
        <translation>  none
</translation>
    </message>
    <message>
        <source>--angles gilt nur für --technique progression</source>
        <translation>--angles applies only to --technique progression</translation>
    </message>
    <message>
        <source>Ungültiger Wert für --angles: „%1“ (erlaubt: ra, true, naibod)</source>
        <translation>Invalid value for --angles: “%1” (allowed: ra, true, naibod)</translation>
    </message>
    <message>
        <source>--type gilt nur für --technique radix</source>
        <translation>--type applies only to --technique radix</translation>
    </message>
    <message>
        <source>Techniken:
  --technique NAME      radix (Voreinstellung), progression (Sekundärprogression),
                        solar-arc (Solarbogen-Direktion), solar-return (Solar),
                        lunar-return (Lunar), composite (Composit), davison (Davison),
                        relocation (Relocation)
  --target JJJJ-MM-TT[THH:MM]
                        progression, solar-arc: Zieldatum; lunar-return: Zeitpunkt, nach dem
                        gesucht wird; Normalzeit des Geburtsorts, ohne Uhrzeit 12:00
  --year JJJJ           solar-return: das Jahr
  --angles ra|true|naibod
                        progression: Achsen und Häuser nach dem Sonnenbogen in Rektaszension
                        (Voreinstellung), nach dem progressiven Zeitpunkt (true) oder nach dem
                        Naibod-Bogen
  --return-lon GRAD  --return-lat GRAD  --return-zone STUNDEN
                        solar-return, lunar-return: an einem anderen Ort als dem Geburtsort
  --partner-person TEXT oder --partner-date JJJJ-MM-TT --partner-time HH:MM
    --partner-zone STUNDEN [--partner-dst STUNDEN] --partner-lon GRAD --partner-lat GRAD
                        composite, davison: die zweite Person
  --technique harmonic --harmonic N
                        Harmonische: jede Länge mal N (1 bis 180)
</source>
        <translation>Techniques:
  --technique NAME      radix (natal chart, default), progression (secondary progression),
                        solar-arc (solar arc direction), solar-return (solar return),
                        lunar-return (lunar return), composite (composite chart),
                        davison (Davison chart), relocation (relocated chart)
  --target YYYY-MM-DD[THH:MM]
                        progression, solar-arc: target date; lunar-return: moment after which
                        to search; standard time of the birth place, 12:00 without a time
  --year YYYY           solar-return: the year
  --angles ra|true|naibod
                        progression: angles and houses by the solar arc in right ascension
                        (default), by the progressed moment (true) or by the Naibod arc
  --return-lon DEG  --return-lat DEG  --return-zone HOURS
                        solar-return, lunar-return: at a place other than the birth place
  --partner-person TEXT or --partner-date YYYY-MM-DD --partner-time HH:MM
    --partner-zone HOURS [--partner-dst HOURS] --partner-lon DEG --partner-lat DEG
                        composite, davison: the second person
  --technique harmonic --harmonic N
                        harmonic: every longitude times N (1 to 180)
</translation>
    </message>
    <message>
        <source>--harmonic gilt nur für --technique harmonic</source>
        <translation>--harmonic applies only to --technique harmonic</translation>
    </message>
    <message>
        <source>Für --technique harmonic fehlt --harmonic N</source>
        <translation>--technique harmonic needs --harmonic N</translation>
    </message>
</context>
<context>
    <name>TransitsCommand</name>
    <message>
        <source>Tag</source>
        <translation>day</translation>
    </message>
    <message>
        <source>Woche</source>
        <translation>week</translation>
    </message>
    <message>
        <source>Monat</source>
        <translation>month</translation>
    </message>
    <message>
        <source>Jahr</source>
        <translation>year</translation>
    </message>
    <message>
        <source><byte value="xd"/>Transite werden berechnet... %1 %</source>
        <translation><byte value="xd"/>Computing transits... %1 %</translation>
    </message>
    <message>
        <source>Die Option --%1 fehlt</source>
        <translation>The option --%1 is missing</translation>
    </message>
    <message>
        <source>Start-Datum/Zeit muss vor End-Datum/Zeit liegen</source>
        <translation>The start date/time must lie before the end date/time</translation>
    </message>
    <message>
        <source>Ungültige Schrittweite: „%1“ (erlaubt: day, week, month, year)</source>
        <translation>Invalid step: “%1” (allowed: day, week, month, year)</translation>
    </message>
    <message>
        <source>Transite für %1
</source>
        <translation>Transits for %1
</translation>
    </message>
    <message>
        <source>Zeitraum: %1 bis %2, Schrittweite: %3
</source>
        <translation>Period: %1 to %2, step: %3
</translation>
    </message>
    <message>
        <source>%1 Schritte, %2 Transite
</source>
        <translation>%1 steps, %2 transits
</translation>
    </message>
    <message>
        <source>Transit</source>
        <translation>Transit</translation>
    </message>
    <message>
        <source>Aspekt</source>
        <translation>Aspect</translation>
    </message>
    <message>
        <source>Radix</source>
        <translation>Natal chart</translation>
    </message>
    <message>
        <source>Beginn</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Ende</source>
        <translation>End</translation>
    </message>
    <message>
        <source>%1 Schritte, %2 Zeiträume
</source>
        <translation>%1 steps, %2 periods
</translation>
    </message>
    <message>
        <source>Abgebrochen (Strg+C): Ausgabe bis zum letzten berechneten Schritt.
</source>
        <translation>Interrupted (Ctrl+C): output up to the last computed step.
</translation>
    </message>
    <message>
        <source>offen (vor %1)</source>
        <translation>open (before %1)</translation>
    </message>
    <message>
        <source>offen (nach %1)</source>
        <translation>open (after %1)</translation>
    </message>
    <message>
        <source>%1 / %2 / %3</source>
        <translation>%1 / %2 / %3</translation>
    </message>
    <message>
        <source>nicht exakt</source>
        <translation>not exact</translation>
    </message>
    <message>
        <source>Fehler bei der Berechnung der Zeiträume: %1</source>
        <translation>Error in the calculation of the periods: %1</translation>
    </message>
    <message>
        <source>Beginn / exakt / Ende</source>
        <translation>Start / exact / end</translation>
    </message>
    <message>
        <source>Unbekannte Zeitzone für --display-tz: „%1“ (erlaubt: system, birth oder eine IANA-Zone)</source>
        <translation>Unknown time zone for --display-tz: “%1” (allowed: system, birth or an IANA zone)</translation>
    </message>
    <message>
        <source>Zeiten in %1
</source>
        <translation>Times in %1
</translation>
    </message>
    <message>
        <source>Aufruf: velmora-cli transits GEBURTSDATEN --from ZEITPUNKT --to ZEITPUNKT
                            [--step day|week|month|year] [--periods] [--threads N]
                            [--display-tz IANA-ID|birth|system] [--json] [--data VERZ]
                            [--ephe VERZ]

Sucht die Zeiträume, in denen die laufenden Himmelskörper im Aspekt zu den Planeten und
Häuserspitzen des Geburtshoroskops stehen, mit den Transit-Orben aus &quot;zentaini.dat&quot;
bzw. &quot;default.dat&quot; des Daten-Verzeichnisses.

  --from ZEITPUNKT      Beginn, JJJJ-MM-TT oder JJJJ-MM-TTTHH:MM (ohne Uhrzeit 12:00) in der
                        Zeitzone von --display-tz; ein angehängtes Z (UTC) oder ein Versatz
                        wie +02:00 gilt stattdessen
  --to ZEITPUNKT        Ende, ebenso; das Ende wird noch berechnet
  --step EINHEIT        Schrittweite: day (Voreinstellung), week, month, year
  --periods             Zeiträume mit Beginn, exakten Zeitpunkten und Ende (auf die Sekunde)
                        statt der Treffer je Schritt
  --threads N           Rechen-Threads (Voreinstellung: alle Prozessorkerne)
  --display-tz ZONE     Zeitzone der ausgegebenen Zeiten: system (Voreinstellung, die Zeitzone
                        des Rechners mit Sommerzeit), birth (die Zone des Geburtsortes mit
                        Sommerzeit) oder eine IANA-Zone wie Europe/Berlin; JSON bleibt in UTC

Die Ausgabe wird geschrieben, während die Suche läuft; Strg+C beendet sie mit gültiger
Ausgabe bis zum letzten vollständigen Eintrag.

</source>
        <translation>Usage: velmora-cli transits BIRTHDATA --from MOMENT --to MOMENT
                            [--step day|week|month|year] [--periods] [--threads N]
                            [--display-tz IANA-ID|birth|system] [--json] [--data DIR]
                            [--ephe DIR]

Searches for the periods in which the moving bodies aspect the planets and house
cusps of the birth chart, with the transit orbs of &quot;zentaini.dat&quot; or &quot;default.dat&quot;
in the data directory.

  --from MOMENT         start, YYYY-MM-DD or YYYY-MM-DDTHH:MM (12:00 without a time) in the
                        zone of --display-tz; a trailing Z (UTC) or an offset such as
                        +02:00 wins instead
  --to MOMENT           end, the same way; the end is still computed
  --step UNIT           step: day (default), week, month, year
  --periods             periods with start, exact moments and end (to the second)
                        instead of the hits of each step
  --threads N           computing threads (default: all processor cores)
  --display-tz ZONE     time zone of the times written: system (default, the computer&apos;s
                        zone with summer time), birth (the birthplace&apos;s zone with
                        summer time) or an IANA zone such as Europe/Berlin; JSON stays in UTC

The output is written while the search runs; Ctrl+C ends it with valid output
up to the last complete entry.

</translation>
    </message>
    <message>
        <source>Ungültiger Zeitpunkt für --%1: „%2“ (erwartet JJJJ-MM-TT oder JJJJ-MM-TTTHH:MM, wahlweise mit Z oder Versatz wie +02:00)</source>
        <translation>Invalid moment for --%1: “%2” (expected YYYY-MM-DD or YYYY-MM-DDTHH:MM, optionally with Z or an offset such as +02:00)</translation>
    </message>
    <message>
        <source>Tierkreis (nur für diesen Aufruf, die Einstellungen bleiben):
  --zodiac tropical|sidereal  --ayanamsa NAME
                        wie beim Befehl chart; Geburts- und Transitpositionen siderisch

</source>
        <translation>Zodiac (for this call only, the settings stay):
  --zodiac tropical|sidereal  --ayanamsa NAME
                        as for the chart command; birth and transit positions sidereal

</translation>
    </message>
</context>
<context>
    <name>TzCommand</name>
    <message>
        <source>Aufruf: velmora-cli tz (--tz ID | --at ORT) --date JJJJ-MM-TT --time HH:MM
                      [--lon GRAD] [--calendar gregorian|julian|auto] [--json] [--data VERZ]

Zeigt für eine Ortszeit die Zeitzone, die Sommerzeit und ihre Herkunft nach der
tz-Datenbank des Systems, und die Umstellungen der Zone vor und nach diesem Tag.
Vor der Zonenzeit gilt die Ortszeit der Länge (--lon oder die Länge des Orts von --at).
Eine übersprungene oder doppelte Uhrzeit zeigt beide möglichen Verschiebungen.
</source>
        <translation>Usage: velmora-cli tz (--tz ID | --at PLACE) --date YYYY-MM-DD --time HH:MM
                      [--lon DEG] [--calendar gregorian|julian|auto] [--json] [--data DIR]

Shows for a local time the time zone, the summer time and their source in the
system&apos;s tz database, and the changes of the zone before and after that day.
Before zone time the local mean time of the longitude applies (--lon or the longitude of the place of --at).
A skipped or repeated clock time shows both possible offsets.
</translation>
    </message>
    <message>
        <source>Zeitzone %1, Sommerzeit %2, gesamt %3 – %4; Weltzeit %5</source>
        <translation>time zone %1, summer time %2, total %3 – %4; universal time %5</translation>
    </message>
    <message>
        <source>Es fehlt --tz ID oder --at ORT</source>
        <translation>Missing --tz ID or --at PLACE</translation>
    </message>
    <message>
        <source>Es fehlt: %1</source>
        <translation>Missing: %1</translation>
    </message>
    <message>
        <source>Unbekannte Zeitzone für --tz: „%1“ (erwartet eine IANA-Kennung wie Europe/Berlin)</source>
        <translation>Unknown time zone for --tz: “%1” (expected an IANA id such as Europe/Berlin)</translation>
    </message>
    <message>
        <source>Der Ort %1 hat keine Zeitzone; bitte --tz angeben</source>
        <translation>The place %1 has no time zone; please give --tz</translation>
    </message>
    <message>
        <source>Am %1 galt in %2 Ortszeit (LMT): bitte --lon oder --at angeben</source>
        <translation>On %1, %2 kept local mean time (LMT): please give --lon or --at</translation>
    </message>
    <message>
        <source>Zeitzone: %1%2
</source>
        <translation>Time zone: %1%2
</translation>
    </message>
    <message>
        <source> (Ort %1)</source>
        <translation> (place %1)</translation>
    </message>
    <message>
        <source>Ortszeit: %1 %2 (gregorianisch; julianisch %3)
</source>
        <translation>Local time: %1 %2 (Gregorian; Julian %3)
</translation>
    </message>
    <message>
        <source>  vor der Umstellung (--ambiguous earlier): %1
</source>
        <translation>  before the change (--ambiguous earlier): %1
</translation>
    </message>
    <message>
        <source>  nach der Umstellung (--ambiguous later): %1
</source>
        <translation>  after the change (--ambiguous later): %1
</translation>
    </message>
    <message>
        <source>Umstellungen (Weltzeit → neue Verschiebung):
</source>
        <translation>Changes (universal time → new offset):
</translation>
    </message>
    <message>
        <source>  keine
</source>
        <translation>  none
</translation>
    </message>
</context>
<context>
    <name>UranianPoints</name>
    <message>
        <source>Cupido</source>
        <translation>Cupido</translation>
    </message>
    <message>
        <source>Hades</source>
        <translation>Hades</translation>
    </message>
    <message>
        <source>Zeus</source>
        <translation>Zeus</translation>
    </message>
    <message>
        <source>Kronos</source>
        <translation>Kronos</translation>
    </message>
    <message>
        <source>Apollon</source>
        <translation>Apollon</translation>
    </message>
    <message>
        <source>Admetos</source>
        <translation>Admetos</translation>
    </message>
    <message>
        <source>Vulkanus</source>
        <translation>Vulkanus</translation>
    </message>
    <message>
        <source>Poseidon</source>
        <translation>Poseidon</translation>
    </message>
</context>
<context>
    <name>WheelCommand</name>
    <message>
        <source>Der Befehl wheel braucht eine grafische Anwendung (QGuiApplication)</source>
        <translation>The wheel command needs a graphical application (QGuiApplication)</translation>
    </message>
    <message>
        <source>Die Zieldatei fehlt: --out DATEI (.png, .svg oder .pdf)</source>
        <translation>The target file is missing: --out FILE (.png, .svg or .pdf)</translation>
    </message>
    <message>
        <source>Unbekanntes Bildformat: „%1“ (erlaubt: .png, .svg, .pdf)</source>
        <translation>Unknown image format: “%1” (allowed: .png, .svg, .pdf)</translation>
    </message>
    <message>
        <source>Rad geschrieben: %1 (%2, %3 × %3 Pixel, %4)</source>
        <translation>Wheel written: %1 (%2, %3 × %3 pixels, %4)</translation>
    </message>
    <message>
        <source>Unbekannte Farbpalette: „%1“ (erlaubt: screen, print, contrast)</source>
        <translation>Unknown palette: “%1” (allowed: screen, print, contrast)</translation>
    </message>
    <message>
        <source>%1 %2 / %3</source>
        <translation>%1 %2 / %3</translation>
    </message>
    <message>
        <source>Methoden (nur für diesen Aufruf, die Einstellungen bleiben):
  --zodiac tropical|sidereal  --ayanamsa NAME
                        Tierkreis und Ayanamsa wie beim Befehl chart
  --uranian             mit den acht transneptunischen Punkten (auf der Scheibe)
  --midpoint-orb GRAD   Orbis der Scheibe (Voreinstellung 1,5)

</source>
        <translation>Methods (for this call only, the settings stay):
  --zodiac tropical|sidereal  --ayanamsa NAME
                        zodiac and ayanamsa as for the chart command
  --uranian             with the eight Uranian points (on the dial)
  --midpoint-orb DEG    orb of the dial (default 1.5)

</translation>
    </message>
    <message>
        <source>Aufruf: velmora-cli wheel GEBURTSDATEN --out DATEI [--size PIXEL] [PARTNER] [--json]
                         [--wheel-style modern|classic|contrast] [--palette screen|print|contrast]
                         [--no-header] [--transparent] [--dial GRÖSSE [--pointer GRAD]]
                         [--data VERZ] [--ephe VERZ]

Zeichnet das Horoskop-Rad wie der Horoskop-Reiter des Programms, mit den Einstellungen und
Farben des Daten-Verzeichnisses, und schreibt es in eine Datei. Das Format folgt der
Endung: .png (Rasterbild), .svg und .pdf (Vektorgrafik).

  --out DATEI           Zieldatei (.png, .svg oder .pdf); eine vorhandene Datei wird ersetzt
  --size PIXEL          Kantenlänge des quadratischen Bildes, %1 bis %2 (Voreinstellung %3)
  --wheel-style STIL    Stil des Rades: modern (Voreinstellung; Spalten mit Grad, Zeichen und
                        Minute je Körper auf heller Scheibe), classic die klassische graue Scheibe,
                        contrast hoher Kontrast
  --palette NAME        Farben statt derer des Stils: screen die Bildschirmfarben, print die
                        Druckfarben, contrast hoher Kontrast (dunkle Farben auf weißer Scheibe)
  --no-header           ohne den Kopf über dem Rad (Name, Zeitpunkt, Ort, Häusersystem)
  --transparent         PNG: durchsichtiger statt weißer Grund außerhalb der Scheibe
  --dial 90|45|22.5|360 statt des Rades die Halbsummen-Scheibe dieser Größe zeichnen
  --pointer GRAD        Scheibe: Stellung des Zeigers auf der Scheibe (Voreinstellung 0)

Partner (legt ein zweites Horoskop als Synastrie darüber):
  --partner-person TEXT erste Person der Personendatei, deren Name oder Vorname mit TEXT beginnt
  --partner-date JJJJ-MM-TT  --partner-time HH:MM  --partner-zone STUNDEN
  --partner-dst STUNDEN  --partner-lon GRAD  --partner-lat GRAD
                        Geburtsdaten des Partners wie bei den Geburtsdaten unten; zusammen mit
                        --partner-person überschreiben sie deren Angaben; mit --technique
                        composite oder davison die zweite Person dieser Horoskope

</source>
        <translation>Usage: velmora-cli wheel BIRTHDATA --out FILE [--size PIXELS] [PARTNER] [--json]
                         [--wheel-style modern|classic|contrast] [--palette screen|print|contrast]
                         [--no-header] [--transparent] [--dial SIZE [--pointer DEG]]
                         [--data DIR] [--ephe DIR]

Draws the chart wheel as the program&apos;s chart tab does, with the settings and
colours of the data directory, and writes it to a file. The format follows the
extension: .png (raster image), .svg and .pdf (vector graphics).

  --out FILE            target file (.png, .svg or .pdf); a file already there is replaced
  --size PIXELS         edge length of the square image, %1 to %2 (default %3)
  --wheel-style STYLE   look of the wheel: modern (default; a column of degree, sign and
                        minute per body on a light disc), classic the classic grey disc,
                        contrast high contrast
  --palette NAME        colours instead of the style&apos;s: screen the screen colours, print the
                        print colours, contrast high contrast (dark colours on a white disc)
  --no-header           without the header above the wheel (name, moment, place, house system)
  --transparent         PNG: a transparent instead of a white ground outside the disc
  --dial 90|45|22.5|360 draw the midpoint dial of that size instead of the wheel
  --pointer DEG         dial: the pointer&apos;s place on the dial (default 0)

Partner (lays a second chart over it as a synastry):
  --partner-person TEXT first person of the person file whose surname or first name begins with TEXT
  --partner-date YYYY-MM-DD  --partner-time HH:MM  --partner-zone HOURS
  --partner-dst HOURS  --partner-lon DEG  --partner-lat DEG
                        the partner&apos;s birth data, as for the birth data below; together with
                        --partner-person they override its values; with --technique
                        composite or davison the second person of these charts

</translation>
    </message>
    <message>
        <source>--pointer gilt nur zusammen mit --dial</source>
        <translation>--pointer only goes together with --dial</translation>
    </message>
    <message>
        <source>Scheibe geschrieben: %1 (%2, %3 × %3 Pixel, %4)</source>
        <translation>Dial written: %1 (%2, %3 × %3 pixels, %4)</translation>
    </message>
</context>
<context>
    <name>WheelExport</name>
    <message>
        <source>Ungültige Bildgröße: %1 (erlaubt: %2 bis %3 Pixel)</source>
        <translation>Invalid image size: %1 (allowed: %2 to %3 pixels)</translation>
    </message>
    <message>
        <source>Unbekanntes Bildformat: %1 (erlaubt: .png, .svg, .pdf)</source>
        <translation>Unknown image format: %1 (allowed: .png, .svg, .pdf)</translation>
    </message>
    <message>
        <source>PNG-Datei kann nicht geschrieben werden: %1</source>
        <translation>Cannot write PNG file: %1</translation>
    </message>
    <message>
        <source>SVG-Datei kann nicht geschrieben werden: %1</source>
        <translation>Cannot write SVG file: %1</translation>
    </message>
    <message>
        <source>PDF-Datei kann nicht geschrieben werden: %1</source>
        <translation>Cannot write PDF file: %1</translation>
    </message>
</context>
<context>
    <name>WheelHeader</name>
    <message>
        <source> am Vortag</source>
        <translation> on the day before</translation>
    </message>
    <message>
        <source> am Folgetag</source>
        <translation> on the day after</translation>
    </message>
    <message>
        <source>Geboren: %1</source>
        <translation>Born: %1</translation>
    </message>
    <message>
        <source>Ort: %1</source>
        <translation>Place: %1</translation>
    </message>
    <message>
        <source>Häusersystem: %1 · Tierkreis: %2</source>
        <translation>House system: %1 · Zodiac: %2</translation>
    </message>
    <message>
        <source>Außen: %1%2</source>
        <translation>Outer: %1%2</translation>
    </message>
    <message>
        <source>%1 %2 (UTC%3, Sommerzeit %4, UT %5%6)</source>
        <translation>%1 %2 (UTC%3, summer time %4, UT %5%6)</translation>
    </message>
</context>
<context>
    <name>WheelStyleInput</name>
    <message>
        <source>Unbekannter Radstil: „%1“ (erlaubt: modern, classic, contrast)</source>
        <translation>Unknown wheel style: “%1” (allowed: modern, classic, contrast)</translation>
    </message>
</context>
<context>
    <name>WorldMap</name>
    <message>
        <source>Die Kartendatei hat nicht das erwartete Format</source>
        <translation>The map file does not have the expected format</translation>
    </message>
    <message>
        <source>Die Kartendatei hat eine unbekannte Version</source>
        <translation>The map file has an unknown version</translation>
    </message>
    <message>
        <source>Die Kartendatei ist unvollständig</source>
        <translation>The map file is incomplete</translation>
    </message>
    <message>
        <source>Die Kartendatei enthält Punkte außerhalb der Erde</source>
        <translation>The map file has points off the Earth</translation>
    </message>
</context>
<context>
    <name>ZodiacNames</name>
    <message>
        <source>tropisch</source>
        <translation>tropical</translation>
    </message>
    <message>
        <source>siderisch (%1 %2)</source>
        <translation>sidereal (%1 %2)</translation>
    </message>
</context>
<context>
    <name>zenta::AnalysisSettingsDialog</name>
    <message>
        <source>Analyse</source>
        <translation>Analysis</translation>
    </message>
    <message>
        <source>Orben</source>
        <translation>Orbs</translation>
    </message>
    <message>
        <source>Parallelen und Kontraparallelen:</source>
        <translation>Parallels and contraparallels:</translation>
    </message>
    <message>
        <source>Fixsterne:</source>
        <translation>Fixed stars:</translation>
    </message>
    <message>
        <source>Würden und Dispositoren</source>
        <translation>Dignities and dispositors</translation>
    </message>
    <message>
        <source>modern (Pluto, Uranus, Neptun)</source>
        <translation>modern (Pluto, Uranus, Neptune)</translation>
    </message>
    <message>
        <source>klassisch (Mars, Saturn, Jupiter)</source>
        <translation>traditional (Mars, Saturn, Jupiter)</translation>
    </message>
    <message>
        <source>Herrscher von Skorpion, Wassermann, Fische:</source>
        <translation>Rulers of Scorpio, Aquarius, Pisces:</translation>
    </message>
    <message>
        <source>Mond ohne Kurs</source>
        <translation>Void-of-course Moon</translation>
    </message>
    <message>
        <source>auch Aspekte zu Uranus, Neptun und Pluto zählen</source>
        <translation>count aspects to Uranus, Neptune and Pluto too</translation>
    </message>
</context>
<context>
    <name>zenta::AspectGridModel</name>
    <message>
        <source>a</source>
        <translation>a</translation>
    </message>
    <message>
        <source>s</source>
        <translation>s</translation>
    </message>
    <message>
        <source>%1 %2 %3, Orbis %4</source>
        <translation>%1 %2 %3, orb %4</translation>
    </message>
</context>
<context>
    <name>zenta::CalendarView</name>
    <message>
        <source>Vorheriger Monat</source>
        <translation>Previous month</translation>
    </message>
    <message>
        <source>Nächster Monat</source>
        <translation>Next month</translation>
    </message>
    <message>
        <source>Heute</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>Arten</source>
        <translation>Kinds</translation>
    </message>
    <message>
        <source>Körper</source>
        <translation>Bodies</translation>
    </message>
    <message>
        <source>iCalendar…</source>
        <translation>iCalendar…</translation>
    </message>
    <message>
        <source>Den Monat als iCalendar-Datei (.ics) für Kalenderprogramme speichern</source>
        <translation>Save the month as an iCalendar file (.ics) for calendar programs</translation>
    </message>
    <message>
        <source>Drucken…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Ein Klick öffnet das Transit-Horoskop dieses Augenblicks</source>
        <translation>A click opens the transit chart of this moment</translation>
    </message>
    <message>
        <source>Kalender: %1</source>
        <translation>Calendar: %1</translation>
    </message>
    <message>
        <source>Berechne den Monat …</source>
        <translation>Computing the month …</translation>
    </message>
    <message>
        <source>Fehler bei der Berechnung: %1</source>
        <translation>Error in the calculation: %1</translation>
    </message>
    <message>
        <source>Zeiten in %1</source>
        <translation>Times in %1</translation>
    </message>
    <message>
        <source>+%1 weitere</source>
        <translation>+%1 more</translation>
    </message>
    <message>
        <source>Keine Ereignisse an diesem Tag</source>
        <translation>No events on this day</translation>
    </message>
    <message>
        <source>Kalender exportieren</source>
        <translation>Export calendar</translation>
    </message>
    <message>
        <source>iCalendar-Dateien (*.ics)</source>
        <translation>iCalendar files (*.ics)</translation>
    </message>
</context>
<context>
    <name>zenta::ChartWorkflow</name>
    <message>
        <source>%1.

Die Positionen sind weniger genau; bitte die fehlenden Swiss-Ephemeris-Dateien installieren.</source>
        <translation>%1.

The positions are less precise; please install the missing Swiss Ephemeris files.</translation>
    </message>
    <message>
        <source>Person 2 auswählen</source>
        <translation>Choose Person 2</translation>
    </message>
    <message>
        <source>Person 1 auswählen</source>
        <translation>Choose Person 1</translation>
    </message>
    <message>
        <source>Person auswählen</source>
        <translation>Choose Person</translation>
    </message>
    <message>
        <source>Fehler bei der Berechnung der zweiten Person: %1</source>
        <translation>Error in the calculation of the second person: %1</translation>
    </message>
    <message>
        <source>Fehler bei der Berechnung: %1</source>
        <translation>Error in the calculation: %1</translation>
    </message>
    <message>
        <source>Fehler bei der Berechnung des Basis-Radix: %1</source>
        <translation>Error in the calculation of the natal chart: %1</translation>
    </message>
</context>
<context>
    <name>zenta::DateField</name>
    <message>
        <source>Bitte ein Datum eingeben (%1).</source>
        <translation>Please enter a date (%1).</translation>
    </message>
    <message>
        <source>Bitte das Jahr vierstellig eingeben (%1).</source>
        <translation>Please enter the year with four digits (%1).</translation>
    </message>
    <message>
        <source>„%1“ ist kein Datum. Bitte %2 eingeben.</source>
        <translation>“%1” is not a date. Please enter %2.</translation>
    </message>
    <message>
        <source>Den %1 gibt es nicht.</source>
        <translation>The date %1 does not exist.</translation>
    </message>
    <message>
        <source>Bitte ein Datum vom %1 bis %2 eingeben.</source>
        <translation>Please enter a date from %1 to %2.</translation>
    </message>
</context>
<context>
    <name>zenta::DateTimeField</name>
    <message>
        <source>Bitte Datum und Uhrzeit eingeben (%1 HH:MM).</source>
        <translation>Please enter date and time (%1 HH:MM).</translation>
    </message>
    <message>
        <source>„%1“ ist kein Zeitpunkt. Bitte %2 HH:MM eingeben; das Jahr vierstellig.</source>
        <translation>“%1” is not a moment. Please enter %2 HH:MM, with a four-digit year.</translation>
    </message>
    <message>
        <source>Bitte einen Zeitpunkt vom %1 bis %2 eingeben.</source>
        <translation>Please enter a moment from %1 to %2.</translation>
    </message>
</context>
<context>
    <name>zenta::DialPanel</name>
    <message>
        <source>Scheibe:</source>
        <translation>Dial:</translation>
    </message>
    <message>
        <source>Zeiger: %1 (Orbis %2)</source>
        <translation>Pointer: %1 (orb %2)</translation>
    </message>
    <message>
        <source>Achse von %1 %2 (Außenring)</source>
        <translation>Axis of %1 %2 (outer ring)</translation>
    </message>
    <message>
        <source>Achse bei %1</source>
        <translation>Axis at %1</translation>
    </message>
    <message>
        <source>%1 %2   %3</source>
        <translation>%1 %2   %3</translation>
    </message>
    <message>
        <source>%1/%2 %3/%4   %5</source>
        <translation>%1/%2 %3/%4   %5</translation>
    </message>
    <message>
        <source>%1 %2 (Außenring)   %3</source>
        <translation>%1 %2 (outer ring)   %3</translation>
    </message>
    <message>
        <source>Nichts innerhalb des Orbis</source>
        <translation>Nothing within the orb</translation>
    </message>
    <message>
        <source>Halbsummenbaum von %1 %2</source>
        <translation>Midpoint tree of %1 %2</translation>
    </message>
    <message>
        <source>= %1/%2 %3/%4   %5</source>
        <translation>= %1/%2 %3/%4   %5</translation>
    </message>
    <message>
        <source>Keine Halbsumme innerhalb des Orbis</source>
        <translation>No midpoint within the orb</translation>
    </message>
</context>
<context>
    <name>zenta::ExportDialog</name>
    <message>
        <source>%1, %2 (%3)</source>
        <translation>%1, %2 (%3)</translation>
    </message>
    <message>
        <source>Personen exportieren</source>
        <translation>Export persons</translation>
    </message>
    <message>
        <source>Personen</source>
        <translation>Persons</translation>
    </message>
    <message>
        <source>&amp;Alle Personen (%1)</source>
        <translation>&amp;All persons (%1)</translation>
    </message>
    <message>
        <source>Nur die &amp;ausgewählten Personen</source>
        <translation>Only the &amp;selected persons</translation>
    </message>
    <message>
        <source>Liste filtern: Name oder Vorname…</source>
        <translation>Filter the list: surname or first name…</translation>
    </message>
    <message>
        <source>AAF (Astrologisches Austauschformat)</source>
        <translation>AAF (Astrological Exchange Format)</translation>
    </message>
    <message>
        <source>CSV (Tabelle mit Kopfzeile)</source>
        <translation>CSV (table with header row)</translation>
    </message>
    <message>
        <source>JSON</source>
        <translation>JSON</translation>
    </message>
    <message>
        <source>&amp;Format:</source>
        <translation>&amp;Format:</translation>
    </message>
    <message>
        <source>Datei wählen…</source>
        <translation>Choose file…</translation>
    </message>
    <message>
        <source>&amp;Datei:</source>
        <translation>F&amp;ile:</translation>
    </message>
    <message>
        <source>Exportieren</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>%1-Dateien (*.%2)</source>
        <translation>%1 files (*.%2)</translation>
    </message>
    <message>
        <source>1 Person wird exportiert</source>
        <translation>1 person will be exported</translation>
    </message>
    <message>
        <source>%1 Personen werden exportiert</source>
        <translation>%1 persons will be exported</translation>
    </message>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Die Personen konnten nicht exportiert werden:
%1</source>
        <translation>The persons could not be exported:
%1</translation>
    </message>
</context>
<context>
    <name>zenta::FarbenDialog</name>
    <message>
        <source>Farben einstellen</source>
        <translation>Colour Settings</translation>
    </message>
    <message>
        <source>Planeten</source>
        <translation>Planets</translation>
    </message>
    <message>
        <source>Aspekte</source>
        <translation>Aspects</translation>
    </message>
    <message>
        <source>Farbe wählen</source>
        <translation>Choose Colour</translation>
    </message>
    <message>
        <source>Darstellung des Radix</source>
        <translation>Chart Wheel Style</translation>
    </message>
    <message>
        <source>Klassisch</source>
        <translation>Classic</translation>
    </message>
    <message>
        <source>Hoher Kontrast</source>
        <translation>High contrast</translation>
    </message>
    <message>
        <source>&amp;Stil:</source>
        <translation>&amp;Style:</translation>
    </message>
    <message>
        <source>Modern</source>
        <translation>Modern</translation>
    </message>
</context>
<context>
    <name>zenta::Horo_typDialog</name>
    <message>
        <source>Horoskoptyp</source>
        <translation>Chart Type</translation>
    </message>
    <message>
        <source>Häusersystem</source>
        <translation>House System</translation>
    </message>
    <message>
        <source>Angaben zur Technik</source>
        <translation>Technique Details</translation>
    </message>
    <message>
        <source>Zieldatum:</source>
        <translation>Target date:</translation>
    </message>
    <message>
        <source>Jahr:</source>
        <translation>Year:</translation>
    </message>
    <message>
        <source>Wiederkehr an einem anderen Ort</source>
        <translation>Return at another place</translation>
    </message>
    <message>
        <source>Ort:</source>
        <translation>Place:</translation>
    </message>
    <message>
        <source>Suche ab:</source>
        <translation>Search from:</translation>
    </message>
    <message>
        <source>Ort der Wiederkehr</source>
        <translation>Place of the return</translation>
    </message>
    <message>
        <source>Suchen…</source>
        <translation>Search…</translation>
    </message>
    <message>
        <source>%1, Länge %2°, Breite %3°, Zeitzone %4</source>
        <translation>%1, longitude %2°, latitude %3°, time zone %4</translation>
    </message>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Bitte den Ort der Wiederkehr in der Ortssuche wählen.</source>
        <translation>Please choose the place of the return in the place search.</translation>
    </message>
    <message>
        <source>Der Ort „%1“ ist nicht in der Ortsliste. Bitte den Ort der Wiederkehr in der Ortssuche wählen.</source>
        <translation>The place “%1” is not in the place list. Please choose the place of the return in the place search.</translation>
    </message>
    <message>
        <source>Harmonische N:</source>
        <translation>Harmonic N:</translation>
    </message>
    <message>
        <source>Bitte den Ort des Relocation-Horoskops in der Ortssuche wählen.</source>
        <translation>Please choose the place of the relocated chart in the place search.</translation>
    </message>
    <message>
        <source>Der Ort „%1“ ist nicht in der Ortsliste. Bitte den Ort des Relocation-Horoskops in der Ortssuche wählen.</source>
        <translation>The place “%1” is not in the place list. Please choose the place of the relocated chart in the place search.</translation>
    </message>
</context>
<context>
    <name>zenta::ImportDialog</name>
    <message>
        <source>Zeile</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Surname</translation>
    </message>
    <message>
        <source>Vorname</source>
        <translation>First name</translation>
    </message>
    <message>
        <source>Geburt</source>
        <translation>Birth</translation>
    </message>
    <message>
        <source>Ort</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>%1 %2:%3</source>
        <translation>%1 %2:%3</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>nicht importierbar: %1</source>
        <translation>not importable: %1</translation>
    </message>
    <message>
        <source>doppelt</source>
        <translation>duplicate</translation>
    </message>
    <message>
        <source>neu</source>
        <translation>new</translation>
    </message>
    <message>
        <source>Personen importieren</source>
        <translation>Import persons</translation>
    </message>
    <message>
        <source>Datei:</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>Datei &amp;wählen…</source>
        <translation>&amp;Choose file…</translation>
    </message>
    <message>
        <source>AAF, CSV (mit Kopfzeile) oder JSON wählen oder auf das Hauptfenster ziehen.</source>
        <translation>Choose an AAF, CSV (with header row) or JSON file, or drag it onto the main window.</translation>
    </message>
    <message>
        <source>Doppelte (gleicher Name und Geburtszeitpunkt wie gespeichert):</source>
        <translation>Duplicates (same name and birth moment as a stored person):</translation>
    </message>
    <message>
        <source>Überspringen</source>
        <translation>Skip</translation>
    </message>
    <message>
        <source>Ersetzen</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Beide behalten</source>
        <translation>Keep both</translation>
    </message>
    <message>
        <source>Importieren</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Geburtsdaten (*.aaf *.csv *.json *.jsonl *.txt);;Alle Dateien (*)</source>
        <translation>Birth data (*.aaf *.csv *.json *.jsonl *.txt);;All files (*)</translation>
    </message>
    <message>
        <source>Lese %1 …</source>
        <translation>Reading %1 …</translation>
    </message>
    <message>
        <source>Kann Datei nicht öffnen: %1</source>
        <translation>Cannot open file: %1</translation>
    </message>
    <message>
        <source>%1, %2: %3 Datensätze</source>
        <translation>%1, %2: %3 records</translation>
    </message>
    <message>
        <source>Ohne Platz in Velmora, übergangen: %1 (%2-mal)</source>
        <translation>No place in Velmora, passed over: %1 (%2 times)</translation>
    </message>
    <message>
        <source>Vorschau: %1 neu, %2 doppelt, %3 mit Hinweisen, %4 nicht importierbar</source>
        <translation>Preview: %1 new, %2 duplicates, %3 with notes, %4 not importable</translation>
    </message>
    <message>
        <source>Importiere …</source>
        <translation>Importing …</translation>
    </message>
    <message>
        <source>Importiert: %1 neu, %2 ersetzt, %3 doppelt übersprungen, %4 doppelt behalten, %5 nicht importierbar</source>
        <translation>Imported: %1 new, %2 replaced, %3 duplicates skipped, %4 duplicates kept, %5 not importable</translation>
    </message>
    <message>
        <source>Nicht importiert, die Personendatei bleibt unverändert: %1</source>
        <translation>Not imported, the person file stays unchanged: %1</translation>
    </message>
</context>
<context>
    <name>zenta::MainWindow</name>
    <message>
        <source>Velmora 2026</source>
        <translation>Velmora 2026</translation>
    </message>
    <message>
        <source>&amp;Drucken...</source>
        <translation>&amp;Print...</translation>
    </message>
    <message>
        <source>Drucker e&amp;inrichten...</source>
        <translation>Printer &amp;Setup...</translation>
    </message>
    <message>
        <source>&amp;Einstellungen...</source>
        <translation>S&amp;ettings...</translation>
    </message>
    <message>
        <source>&amp;Beenden</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <source>&amp;Person erfassen</source>
        <translation>Enter &amp;Person</translation>
    </message>
    <message>
        <source>&amp;Ort erfassen</source>
        <translation>Enter P&amp;lace</translation>
    </message>
    <message>
        <source>&amp;Horoskoptyp</source>
        <translation>Chart &amp;Type</translation>
    </message>
    <message>
        <source>&amp;Orben</source>
        <translation>&amp;Orbs</translation>
    </message>
    <message>
        <source>&amp;Farben</source>
        <translation>&amp;Colours</translation>
    </message>
    <message>
        <source>&amp;Aspekte...</source>
        <translation>&amp;Aspects...</translation>
    </message>
    <message>
        <source>Inde&amp;x</source>
        <translation>Inde&amp;x</translation>
    </message>
    <message>
        <source>Ü&amp;ber Velmora</source>
        <translation>&amp;About Velmora</translation>
    </message>
    <message>
        <source>&amp;Datei</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Erfassen</source>
        <translation>&amp;Enter</translation>
    </message>
    <message>
        <source>&amp;Hilfe</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Drucken</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Kein Horoskop zum Drucken vorhanden.
Bitte erstellen Sie zuerst ein Horoskop.</source>
        <translation>There is no chart to print.
Please create a chart first.</translation>
    </message>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Hilfe – Index</source>
        <translation>Help – Index</translation>
    </message>
    <message>
        <source>Über Velmora</source>
        <translation>About Velmora</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Velmora 2026&lt;/h3&gt;&lt;p&gt;Version %1&lt;/p&gt;&lt;p&gt;Horoskopberechnung für Radix, Synastrie und Transite.&lt;/p&gt;&lt;p&gt;Die Planetenpositionen berechnet die Swiss Ephemeris; die Oberfläche verwendet Qt %2.&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Velmora 2026&lt;/h3&gt;&lt;p&gt;Version %1&lt;/p&gt;&lt;p&gt;Chart calculation for natal charts, synastries and transits.&lt;/p&gt;&lt;p&gt;The planetary positions are computed by the Swiss Ephemeris; the interface uses Qt %2.&lt;/p&gt;</translation>
    </message>
    <message>
        <source>1. Person erfassen</source>
        <translation>1. Enter a person</translation>
    </message>
    <message>
        <source>Über &amp;quot;Erfassen → Person erfassen&amp;quot; öffnet sich der Personendialog. Dort Vor- und Nachname, Geburtsdatum, Geburtszeit und Geburtsort eintragen. Ist der Ort bereits gespeichert, übernimmt &amp;quot;Suchen…&amp;quot; neben dem Ort Koordinaten und Zeitzone.</source>
        <translation>&amp;quot;Enter → Enter Person&amp;quot; opens the person dialog. Enter first name and surname, birth date, birth time and birth place there. If the place is stored already, &amp;quot;Search…&amp;quot; beside the place takes over its coordinates and time zone.</translation>
    </message>
    <message>
        <source>2. Horoskoptyp / Häusersystem</source>
        <translation>2. Chart type / house system</translation>
    </message>
    <message>
        <source>Unter &amp;quot;Horoskop → Horoskoptyp&amp;quot; den Typ &amp;quot;Radix&amp;quot; und das gewünschte Häusersystem auswählen, zum Beispiel Placidus oder Koch.</source>
        <translation>Under &amp;quot;Chart → Chart Type&amp;quot; choose the type &amp;quot;Natal chart&amp;quot; and the house system you want, for example Placidus or Koch.</translation>
    </message>
    <message>
        <source>3. Berechnung und Anzeige</source>
        <translation>3. Calculation and display</translation>
    </message>
    <message>
        <source>Mit &amp;quot;Berechnen&amp;quot; im Personendialog wird das Horoskop gerechnet; gelingt die Berechnung, öffnet sich ein neuer Reiter mit der Grafik. Die Schaltflächen &amp;quot;Daten&amp;quot;, &amp;quot;Positionen&amp;quot; und &amp;quot;Aspekte&amp;quot; rechts daneben wechseln die angezeigte Liste.</source>
        <translation>&amp;quot;Calculate&amp;quot; in the person dialog computes the chart; when the calculation succeeds, a new tab with the chart wheel opens. The buttons &amp;quot;Data&amp;quot;, &amp;quot;Positions&amp;quot; and &amp;quot;Aspects&amp;quot; to its right switch the list shown.</translation>
    </message>
    <message>
        <source>1. Horoskoptyp wählen</source>
        <translation>1. Choose the chart type</translation>
    </message>
    <message>
        <source>Unter &amp;quot;Horoskop → Horoskoptyp&amp;quot; den Typ &amp;quot;Synastrie&amp;quot; einstellen.</source>
        <translation>Under &amp;quot;Chart → Chart Type&amp;quot; set the type &amp;quot;Synastry&amp;quot;.</translation>
    </message>
    <message>
        <source>2. Person 1</source>
        <translation>2. Person 1</translation>
    </message>
    <message>
        <source>Die erste Person neu eingeben oder aus der Datenbank laden und berechnen lassen.</source>
        <translation>Enter the first person or load them from the database, and let the chart be computed.</translation>
    </message>
    <message>
        <source>3. Person 2</source>
        <translation>3. Person 2</translation>
    </message>
    <message>
        <source>Nach dem Personendialog im Fenster &amp;quot;Person 2 auswählen&amp;quot; die zweite Person bestimmen. Die Aspekte zwischen beiden Horoskopen werden danach von selbst berechnet.</source>
        <translation>After the person dialog, pick the second person in the window &amp;quot;Choose Person 2&amp;quot;. The aspects between the two charts are then computed by themselves.</translation>
    </message>
    <message>
        <source>4. Anzeige</source>
        <translation>4. Display</translation>
    </message>
    <message>
        <source>Der neue Reiter zeigt die Planeten der ersten Person innen und die der zweiten Person außen. Die Aspektliste enthält die Aspekte des Horoskops und die Synastrie-Aspekte. Ein Klick auf die Personenzeile der Liste (&amp;quot;-Person 1-&amp;quot; / &amp;quot;-Person 2-&amp;quot;) wechselt zwischen den Positionen der beiden Personen.</source>
        <translation>The new tab shows the first person&apos;s planets inside and the second person&apos;s outside. The aspect list holds the aspects of the chart and the synastry aspects. A click on the person line of the list (&amp;quot;-Person 1-&amp;quot; / &amp;quot;-Person 2-&amp;quot;) switches between the positions of the two persons.</translation>
    </message>
    <message>
        <source>Unter &amp;quot;Horoskop → Horoskoptyp&amp;quot; den Typ &amp;quot;Transit&amp;quot; wählen und danach die Person, deren Radix den Transiten zugrunde liegt.</source>
        <translation>Under &amp;quot;Chart → Chart Type&amp;quot; choose the type &amp;quot;Transit&amp;quot;, then the person whose natal chart the transits are measured against.</translation>
    </message>
    <message>
        <source>2. Transit-Dialog</source>
        <translation>2. Transit dialog</translation>
    </message>
    <message>
        <source>Im Transitdialog Start-/Enddatum bzw. Suchzeitraum einstellen.</source>
        <translation>In the transit dialog set the start and end date or the search period.</translation>
    </message>
    <message>
        <source>3. Transit-Auswahl (Matrix)</source>
        <translation>3. Transit selection (matrix)</translation>
    </message>
    <message>
        <source>4. Ergebnisliste und Grafik</source>
        <translation>4. Result list and chart</translation>
    </message>
    <message>
        <source>Nach der Suche erscheint die Liste der gefundenen Transite. &amp;quot;Grafik&amp;quot; öffnet zu einem Eintrag ein Transithoroskop: innen die Radixplaneten, außen die Transitplaneten, gezeichnet werden nur die in der Matrix erlaubten Aspekte. Ein Klick auf die Listenüberschriften (etwa &amp;quot;-Radix Aspekte-&amp;quot;) wechselt zwischen den Radix- und den Transitaspekten.</source>
        <translation>After the search the list of the transits found appears. &amp;quot;Chart&amp;quot; opens a transit chart for an entry: the natal planets inside, the transiting planets outside, and only the aspects allowed in the matrix are drawn. A click on the list headings (such as &amp;quot;-Natal Aspects-&amp;quot;) switches between the natal and the transit aspects.</translation>
    </message>
    <message>
        <source>Einstellungen, Orben, Farben, Aspekte</source>
        <translation>Settings, orbs, colours, aspects</translation>
    </message>
    <message>
        <source>Unter &amp;quot;Horoskop → Aspekte…&amp;quot; werden die Aspektarten (Konjunktion, Sextil, Quadrat, Trigon, Opposition, Halbsextil, Quincunx), die Gradeinteilung der Grafik (3er/9er) und die Objekte, zu denen Aspekte gebildet werden (Planeten, Asteroiden, Häuser), ein- und ausgeschaltet.</source>
        <translation>Under &amp;quot;Chart → Aspects…&amp;quot; the aspect kinds (conjunction, sextile, square, trine, opposition, semi-sextile, quincunx), the degree division of the wheel (decanates/novenas) and the objects that form aspects (planets, asteroids, houses) are switched on and off.</translation>
    </message>
    <message>
        <source>Orben</source>
        <translation>Orbs</translation>
    </message>
    <message>
        <source>Unter &amp;quot;Horoskop → Orben&amp;quot; stehen die erlaubten Orben für Aspekte zwischen Planeten in Tabellen, getrennt nach Radix, Transit und Synastrie. &amp;quot;Standard&amp;quot; setzt die Werte der Tabelle auf die Vorgabe zurück.</source>
        <translation>Under &amp;quot;Chart → Orbs&amp;quot; the allowed orbs for aspects between planets are set in tables, separately for natal charts, transits and synastries. &amp;quot;Default&amp;quot; resets the table to the standard values.</translation>
    </message>
    <message>
        <source>Farben</source>
        <translation>Colours</translation>
    </message>
    <message>
        <source>Unter &amp;quot;Horoskop → Farben&amp;quot; lassen sich die Farben der Planeten und der Aspektlinien anpassen.</source>
        <translation>Under &amp;quot;Chart → Colours&amp;quot; the colours of the planets and of the aspect lines can be adjusted.</translation>
    </message>
    <message>
        <source>Personen und Orte erfassen</source>
        <translation>Entering persons and places</translation>
    </message>
    <message>
        <source>Personen</source>
        <translation>Persons</translation>
    </message>
    <message>
        <source>&amp;quot;Erfassen → Person erfassen&amp;quot; öffnet den Personendialog für Namen, Geburtsdaten, Ort und Zeitzone. &amp;quot;Suchen…&amp;quot; neben dem Vornamen holt eine gespeicherte Person aus der Datenbank in das Formular.</source>
        <translation>&amp;quot;Enter → Enter Person&amp;quot; opens the person dialog for name, birth data, place and time zone. &amp;quot;Search…&amp;quot; beside the first name fetches a stored person from the database into the form.</translation>
    </message>
    <message>
        <source>Orte</source>
        <translation>Places</translation>
    </message>
    <message>
        <source>Im Personendialog wählt &amp;quot;Suchen…&amp;quot; neben dem Ort einen Ort aus der Ortsliste; neue Orte werden unter &amp;quot;Erfassen → Ort erfassen&amp;quot; eingetragen. Gibt es den Namen schon, zeigt ein Dialog den vorhandenen Eintrag, der übernommen werden kann.</source>
        <translation>In the person dialog, &amp;quot;Search…&amp;quot; beside the place picks a place from the place list; new places are entered under &amp;quot;Enter → Enter Place&amp;quot;. If the name exists already, a dialog shows the existing entry, which can be taken over.</translation>
    </message>
    <message>
        <source>Mausaktionen in der Grafik</source>
        <translation>Mouse actions in the chart wheel</translation>
    </message>
    <message>
        <source>Linksklick auf Planet</source>
        <translation>Left click on a planet</translation>
    </message>
    <message>
        <source>Wählt den Planeten aus, hebt ihn in der Grafik hervor und markiert seine Zeile in der Positionsliste.</source>
        <translation>Selects the planet, highlights it in the wheel and marks its row in the position list.</translation>
    </message>
    <message>
        <source>Linksklick auf Hauslinie</source>
        <translation>Left click on a house line</translation>
    </message>
    <message>
        <source>Wählt das Haus aus und hebt seine Linie hervor.</source>
        <translation>Selects the house and highlights its line.</translation>
    </message>
    <message>
        <source>Linksklick auf Aspektlinie</source>
        <translation>Left click on an aspect line</translation>
    </message>
    <message>
        <source>Wählt den Aspekt aus, hebt die Linie hervor und markiert ihn in der Aspektliste.</source>
        <translation>Selects the aspect, highlights the line and marks it in the aspect list.</translation>
    </message>
    <message>
        <source>Linksklick in freien Bereich</source>
        <translation>Left click in free space</translation>
    </message>
    <message>
        <source>Schaltet den Aspekt-Kreis ein bzw. aus, eine Hilfe zum Ablesen von Winkeln.</source>
        <translation>Switches the aspect circle on or off, an aid for reading angles.</translation>
    </message>
    <message>
        <source>Rechtsklick auf Planet/Haus/Aspekt</source>
        <translation>Right click on a planet/house/aspect</translation>
    </message>
    <message>
        <source>Wirkt wie der Linksklick.</source>
        <translation>Acts like the left click.</translation>
    </message>
    <message>
        <source>Rechtsklick in freien Bereich</source>
        <translation>Right click in free space</translation>
    </message>
    <message>
        <source>Schaltet die Vergrößerung ein bzw. aus, mit dem angeklickten Punkt als Mitte.</source>
        <translation>Switches the zoom on or off, centred on the clicked point.</translation>
    </message>
    <message>
        <source>Doppelklick</source>
        <translation>Double click</translation>
    </message>
    <message>
        <source>Schaltet ebenfalls den Aspekt-Kreis ein bzw. aus.</source>
        <translation>Also switches the aspect circle on or off.</translation>
    </message>
    <message>
        <source>Ein Tag für ein Jahr</source>
        <translation>A day for a year</translation>
    </message>
    <message>
        <source>Unter &amp;quot;Horoskop → Horoskoptyp&amp;quot; den Typ &amp;quot;Sekundärprogression&amp;quot; und ein Zieldatum wählen, danach die Person. Die Planeten stehen so, wie sie so viele Tage nach der Geburt standen, wie bis zum Zieldatum Jahre vergehen (ein Jahr = 365,242199 Tage). Aszendent, MC und Häuser rücken um den Sonnenbogen in Rektaszension vor. Der Reiter zeigt das Radix innen und die Progression außen mit den Aspekten zwischen beiden Ringen; dafür gelten die Transit-Orben aus &amp;quot;Horoskop → Orben…&amp;quot;. Die Zeitleiste unter der Liste verschiebt das Zieldatum.</source>
        <translation>Under &amp;quot;Chart → Chart Type&amp;quot; choose the type &amp;quot;Secondary Progression&amp;quot; and a target date, then the person. The planets stand where they stood as many days after the birth as years pass until the target date (one year = 365.242199 days). Ascendant, Midheaven and houses advance by the solar arc in right ascension. The tab shows the natal chart inside and the progressed chart outside, with the aspects between the two rings; the transit orbs of &amp;quot;Chart → Orbs…&amp;quot; apply to them. The timeline below the list moves the target date.</translation>
    </message>
    <message>
        <source>Alles rückt um den Sonnenbogen</source>
        <translation>Everything advances by the solar arc</translation>
    </message>
    <message>
        <source>Alle Planeten und Häuserspitzen des Radix rücken um denselben Bogen vor: den Abstand der progressiven Sonne (wie bei der Sekundärprogression) von der Radix-Sonne. Anzeige mit zwei Ringen und Transit-Orben wie bei der Progression; die Zeitleiste verschiebt das Zieldatum.</source>
        <translation>All natal planets and house cusps advance by the same arc: the distance of the progressed Sun (as in the secondary progression) from the natal Sun. Shown with two rings and transit orbs as for the progression; the timeline moves the target date.</translation>
    </message>
    <message>
        <source>Sonnenwiederkehr</source>
        <translation>Solar return</translation>
    </message>
    <message>
        <source>Das Horoskop für den Augenblick im gewählten Jahr, in dem die Sonne wieder genau auf ihrer Geburtslänge steht, auf eine Sekunde genau. Gerechnet wird die Wiederkehr, die dem Geburtstag dieses Jahres am nächsten liegt; bei einer Geburt Ende Dezember kann sie schon am 1. Januar des Folgejahres liegen. Es gilt für den Geburtsort oder für einen im Dialog eingetragenen anderen Ort (Länge, Breite, Zeitzone). Die Zeitleiste wechselt das Jahr.</source>
        <translation>The chart for the moment in the chosen year at which the Sun returns exactly to its natal longitude, to the second. The return nearest to that year&apos;s birthday is computed; for a birth at the end of December it may fall on 1 January of the following year. It is cast for the birth place or for another place entered in the dialog (longitude, latitude, time zone). The timeline changes the year.</translation>
    </message>
    <message>
        <source>Mondwiederkehr</source>
        <translation>Lunar return</translation>
    </message>
    <message>
        <source>Das Horoskop für den ersten Augenblick nach dem gewählten Datum, in dem der Mond wieder auf seiner Geburtslänge steht (etwa alle 27 Tage), auf eine Sekunde genau, am Geburtsort oder an einem anderen Ort. Die Zeitleiste verschiebt das Datum, ab dem gesucht wird.</source>
        <translation>The chart for the first moment after the chosen date at which the Moon returns to its natal longitude (about every 27 days), to the second, at the birth place or at another place. The timeline moves the date from which the search starts.</translation>
    </message>
    <message>
        <source>Die Mitte zweier Horoskope</source>
        <translation>The midpoint of two charts</translation>
    </message>
    <message>
        <source>Nach der ersten Person im Fenster &amp;quot;Person 2 auswählen&amp;quot; die zweite bestimmen. Jeder Planet steht in der Mitte seiner beiden Radix-Positionen, auf dem kürzeren Bogen; die Häuser folgen aus der Mitte der beiden RAMC bei mittlerer Breite und mittlerer Schiefe der Ekliptik. Stehen sich zwei Positionen genau gegenüber, gilt die Mitte, die von der Position der ersten Person aus 90° weiter im Tierkreis liegt. Ein Composit hat keinen Zeitpunkt, daher ruht die Zeitleiste.</source>
        <translation>After the first person, pick the second in the window &amp;quot;Choose Person 2&amp;quot;. Each planet stands at the midpoint of its two natal positions, on the shorter arc; the houses follow from the midpoint of the two RAMCs at the mean latitude and mean obliquity of the ecliptic. When two positions stand exactly opposite, the midpoint 90° further on in the zodiac from the first person&apos;s position is taken. A composite has no moment, so the timeline rests.</translation>
    </message>
    <message>
        <source>Mitte in Zeit und Raum</source>
        <translation>Midpoint in time and space</translation>
    </message>
    <message>
        <source>Das Horoskop für die Mitte der beiden Geburtszeitpunkte (Weltzeit) an dem Ort mit der mittleren geographischen Breite und Länge beider Geburtsorte; die Länge wird auf dem kürzeren Bogen gemittelt, auch über die Datumsgrenze hinweg. Die Zeit wird als Weltzeit angezeigt; die Zeitleiste ruht.</source>
        <translation>The chart for the midpoint of the two birth moments (universal time) at the place with the mean geographic latitude and longitude of both birth places; the longitude is averaged on the shorter arc, across the date line as well. The time is shown as universal time; the timeline rests.</translation>
    </message>
    <message>
        <source>Die Personen konnten nicht geladen werden:
%1</source>
        <translation>The persons could not be loaded:
%1</translation>
    </message>
    <message>
        <source>Änderungen konnten nicht gespeichert werden; die bisherigen Dateien bleiben unverändert:
%1</source>
        <translation>The changes could not be saved; the previous files remain unchanged:
%1</translation>
    </message>
    <message>
        <source>Grafik e&amp;xportieren...</source>
        <translation>E&amp;xport Chart Image...</translation>
    </message>
    <message>
        <source>&amp;Zuletzt geöffnet</source>
        <translation>Open &amp;Recent</translation>
    </message>
    <message>
        <source>H&amp;oroskop</source>
        <translation>&amp;Chart</translation>
    </message>
    <message>
        <source>Das Horoskop kann nicht geöffnet werden: %1</source>
        <translation>The chart cannot be opened: %1</translation>
    </message>
    <message>
        <source>Kein Horoskop zum Exportieren vorhanden.</source>
        <translation>There is no chart to export.</translation>
    </message>
    <message>
        <source>Grafik exportieren</source>
        <translation>Export Chart Image</translation>
    </message>
    <message>
        <source>Kein Horoskop zum Exportieren vorhanden.
Bitte erstellen Sie zuerst ein Horoskop.</source>
        <translation>There is no chart to export.
Please create a chart first.</translation>
    </message>
    <message>
        <source>PNG-Bild (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>SVG-Grafik (*.svg)</source>
        <translation>SVG graphic (*.svg)</translation>
    </message>
    <message>
        <source>PDF-Dokument (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>Die Grafik wurde nicht gespeichert:
%1</source>
        <translation>The chart image was not saved:
%1</translation>
    </message>
    <message>
        <source>Warnung</source>
        <translation>Warning</translation>
    </message>
    <message>
        <source>Häusersysteme</source>
        <translation>House systems</translation>
    </message>
    <message>
        <source>&amp;quot;%1&amp;quot; zählt gleich große Häuser von 30° vom MC aus: die Spitze des 10. Hauses ist das MC, der Aszendent liegt meist nicht auf einer Spitze. &amp;quot;%2&amp;quot; ist das Neo-Porphyry-System (Pullens sinusförmiges Delta): Aszendent und MC bleiben auf den Spitzen 1 und 10, die Quadranten werden aber nicht wie bei &amp;quot;%3&amp;quot; gedrittelt, sondern stetig zwischen kleinen und großen Quadranten ausgeglichen. &amp;quot;%4&amp;quot; ist das System der Achsendrehung (axial rotation).</source>
        <translation>&amp;quot;%1&amp;quot; counts equal houses of 30° from the MC: the cusp of the 10th house is the MC, and the ascendant usually does not fall on a cusp. &amp;quot;%2&amp;quot; is the Neo-Porphyry system (Pullen&apos;s sinusoidal delta): the ascendant and MC stay on cusps 1 and 10, but the quadrants are not divided into thirds as with &amp;quot;%3&amp;quot;; the houses change smoothly between small and large quadrants. &amp;quot;%4&amp;quot; is the axial rotation system.</translation>
    </message>
    <message>
        <source>In den Zeilen der Matrix stehen die Transitplaneten, in den Spalten die Radixplaneten mit den Asteroiden und danach die zwölf Häuser (ASC, H02 … MC, H12); ist das Fenster zu schmal, lässt sich die Matrix verschieben. Ein Häkchen bedeutet, dass die Ergebnisse für dieses Paar angezeigt werden. Mit den Kästchen am Rand lassen sich ganze Zeilen und Spalten ein- und ausschalten; &amp;quot;Alle&amp;quot;, &amp;quot;Keine&amp;quot;, &amp;quot;Planeten&amp;quot;, &amp;quot;Häuser&amp;quot; und &amp;quot;Aster.&amp;quot; wählen ganze Gruppen und zeigen die gewählten Spalten.</source>
        <translation>The rows of the matrix hold the transiting planets, the columns the natal planets with the asteroids and then the twelve houses (ASC, H02 … MC, H12); when the window is too narrow, the matrix scrolls. A tick means that the results for that pair are shown. The boxes at the edge switch whole rows and columns on and off; &amp;quot;All&amp;quot;, &amp;quot;None&amp;quot;, &amp;quot;Planets&amp;quot;, &amp;quot;Houses&amp;quot; and &amp;quot;Aster.&amp;quot; choose whole groups and bring the chosen columns into view.</translation>
    </message>
    <message>
        <source>5. Zeiten</source>
        <translation>5. Times</translation>
    </message>
    <message>
        <source>Aspekt-Einstellungen</source>
        <translation>Aspect settings</translation>
    </message>
    <message>
        <source>Alle Zeiten des Ergebnisses (Tabelle, Liste, Zeitleiste, CSV-Datei und das Horoskop eines Schritts) stehen in der Zeitzone, die oben unter &amp;quot;Zeiten in:&amp;quot; gewählt ist: zunächst die Zeitzone des Rechners mit Sommerzeit, wahlweise die des Geburtsortes oder eine beliebige andere. Die Spaltenköpfe und die Zeitleiste nennen die Zone. Beginn und Ende der Suche werden in der Zeitzone des Rechners eingegeben; der Transit-Dialog nennt sie neben den Feldern.</source>
        <translation>All times of the result (table, list, timeline, CSV file and the chart of a step) are given in the time zone chosen at the top under &amp;quot;Times in:&amp;quot;: at first the computer&apos;s time zone with its summer time, or else the birthplace&apos;s or any other. The column headings and the timeline name the zone. The start and end of the search are typed in the computer&apos;s time zone; the transit dialog names it beside the fields.</translation>
    </message>
    <message>
        <source>&amp;Tierkreis und Halbsummen...</source>
        <translation>&amp;Zodiac and Midpoints...</translation>
    </message>
    <message>
        <source>Astro-&amp;Karte...</source>
        <translation>Astro &amp;Map...</translation>
    </message>
    <message>
        <source>Stil des Rades</source>
        <translation>Wheel style</translation>
    </message>
    <message>
        <source>Unter &amp;quot;Horoskop → Farben&amp;quot; wählt &amp;quot;Stil&amp;quot; das Aussehen des Rades: &amp;quot;Modern&amp;quot; (Voreinstellung neuer Installationen) zeigt jeden Körper in einer Spalte aus Symbol, Grad, Zeichen, Minute und &amp;quot;R&amp;quot; bei Rückläufigkeit, abseits der Achsen, mit Gradskala und den Graden von AC, IC, DC und MC am Rand; &amp;quot;Klassisch&amp;quot; und &amp;quot;Hoher Kontrast&amp;quot; bleiben wählbar. Bei Synastrie, Transit, Progression und Solarbogen steht das zweite Horoskop auf einem eigenen Ring außen; die Liste &amp;quot;Positionen&amp;quot; nennt dann, in welchem Haus des anderen Horoskops jeder Körper steht. Exportierte Grafiken tragen oben Name, Zeitpunkt, Ort und Häusersystem.</source>
        <translation>Under &amp;quot;Chart → Colours&amp;quot;, &amp;quot;Style&amp;quot; chooses the look of the wheel: &amp;quot;Modern&amp;quot; (the default of a new installation) shows every body in a column of glyph, degree, sign, minute and &amp;quot;R&amp;quot; when retrograde, away from the axes, with a degree scale and the degrees of AC, IC, DC and MC at the rim; &amp;quot;Classic&amp;quot; and &amp;quot;High contrast&amp;quot; stay selectable. In a synastry, transit, progression and solar arc the second chart stands on a ring of its own outside; the &amp;quot;Positions&amp;quot; list then names the house of the other chart each body stands in. Exported pictures carry name, moment, place and house system at the top.</translation>
    </message>
    <message>
        <source>Das Geburtshoroskop an einem anderen Ort</source>
        <translation>The birth chart at another place</translation>
    </message>
    <message>
        <source>Derselbe Geburtsaugenblick (dieselbe Weltzeit), gerechnet für einen anderen Ort: die Planeten bleiben, Häuser, Achsen und die Aspekte zu den Häuserspitzen gelten für den neuen Ort. Den Ort im Dialog &amp;quot;Horoskoptyp&amp;quot; über &amp;quot;Suchen…&amp;quot; wählen; Titel, Liste und Ausdruck nennen ihn.</source>
        <translation>The same moment of birth (the same universal time), computed for another place: the planets stay, the houses, angles and aspects to the house cusps are those of the new place. Choose the place in the &amp;quot;Chart Type&amp;quot; dialog with &amp;quot;Search…&amp;quot;; title, list and printout name it.</translation>
    </message>
    <message>
        <source>Astro-Karte</source>
        <translation>Astro Map</translation>
    </message>
    <message>
        <source>Wo jeder Planet aufgeht, untergeht und kulminiert</source>
        <translation>Where each planet rises, sets and culminates</translation>
    </message>
    <message>
        <source>&amp;quot;Horoskop → Astro-Karte…&amp;quot; zeigt für das Horoskop des aktuellen Reiters eine Weltkarte mit vier Linien je Körper (Sonne bis Pluto, wahrer Mondknoten, Chiron): MC und IC sind die Meridiane, auf denen der Körper im Geburtsaugenblick kulminiert oder unterkulminiert, ASC und DSC die Kurven, auf denen er gerade aufgeht oder untergeht. Aufgehend und kulminierend durchgezogen, untergehend und unterkulminierend gestrichelt. Nahe den Polen, wo ein Körper nicht mehr auf- oder untergeht, enden ASC und DSC und treffen sich.</source>
        <translation>&amp;quot;Chart → Astro Map…&amp;quot; shows for the chart of the current tab a world map with four lines for each body (Sun to Pluto, true node, Chiron): MC and IC are the meridians on which the body culminates or anti-culminates at the moment of birth, ASC and DSC the curves on which it is just rising or setting. Rising and culminating lines are solid, setting and anti-culminating ones dashed. Near the poles, where a body no longer rises or sets, ASC and DSC end and meet.</translation>
    </message>
    <message>
        <source>Zodiakal oder in mundo</source>
        <translation>Zodiacal or in mundo</translation>
    </message>
    <message>
        <source>Ohne Haken bei &amp;quot;In mundo&amp;quot; gilt der Punkt der Ekliptik mit der Länge des Körpers (Breite 0); mit Haken die Rektaszension und Deklination des Körpers selbst, mit seiner Breite.</source>
        <translation>Without a tick at &amp;quot;In mundo&amp;quot; the point of the ecliptic at the body&apos;s longitude (latitude 0) is taken; with it the right ascension and declination of the body itself, with its latitude.</translation>
    </message>
    <message>
        <source>Bedienung</source>
        <translation>Use</translation>
    </message>
    <message>
        <source>Mausrad vergrößert, Ziehen verschiebt. Unter der Karte stehen für den Punkt unter der Maus die Koordinaten, der nächste Ort und die Linien im Umkreis von 300 km. Ein Klick öffnet das Relocation-Horoskop für diesen Punkt (für einen Ort in der Nähe mit dessen Namen und Zeitzone). Die Liste &amp;quot;Orte an Linien&amp;quot; nennt die Orte mit mehr als 100.000 Einwohnern bis zum gewählten Abstand; ein Doppelklick öffnet deren Relocation-Horoskop. Die Karte lässt sich als PNG, SVG oder PDF exportieren und drucken. Kartendaten: Natural Earth (gemeinfrei).</source>
        <translation>The mouse wheel zooms, dragging pans. Below the map stand the coordinates of the point under the mouse, the nearest place and the lines within 300 km. A click opens the relocated chart for that point (for a place nearby with its name and time zone). The list &amp;quot;Places on lines&amp;quot; names the places of more than 100,000 inhabitants up to the chosen distance; a double click opens their relocated chart. The map can be exported as PNG, SVG or PDF and printed. Map data: Natural Earth (public domain).</translation>
    </message>
    <message>
        <source>Jede Länge mal N</source>
        <translation>Every longitude times N</translation>
    </message>
    <message>
        <source>Die Harmonische N (1 bis 180, im Dialog &amp;quot;Horoskoptyp&amp;quot; einzutragen) stellt jeden Planeten, den Aszendenten und das MC auf das N-fache seiner Länge, auf den Kreis zurückgeführt. Die Aspekte werden mit den Radix-Orben neu berechnet; die Häuser sind gleich große Häuser ab dem harmonischen Aszendenten. Der Titel nennt N.</source>
        <translation>The harmonic N (1 to 180, entered in the &amp;quot;Chart type&amp;quot; dialog) puts every planet, the ascendant and the MC at N times its longitude, reduced to the circle. The aspects are computed afresh with the natal orbs; the houses are equal houses from the harmonic ascendant. The title names N.</translation>
    </message>
    <message>
        <source>Tierkreis und Halbsummen</source>
        <translation>Zodiac and Midpoints</translation>
    </message>
    <message>
        <source>Siderischer Tierkreis</source>
        <translation>Sidereal zodiac</translation>
    </message>
    <message>
        <source>Unter &amp;quot;Horoskop → Tierkreis und Halbsummen…&amp;quot; wird zwischen dem tropischen und dem siderischen Tierkreis gewählt, dieser mit seinem Ayanamsa (Fagan-Bradley, Lahiri, Raman, Krishnamurti, True Citra und alle weiteren der Ephemeriden-Bibliothek). Er gilt für Planeten, Häuserspitzen, Aszendent und MC jedes danach berechneten Horoskops, jeder Technik und jeder Transitsuche. Titel, Datenliste und Ausdruck eines siderischen Horoskops nennen das Ayanamsa mit seinem Wert zum Zeitpunkt des Horoskops; bereits offene Horoskope behalten ihren Tierkreis.</source>
        <translation>Under &amp;quot;Chart → Zodiac and Midpoints…&amp;quot; the tropical or the sidereal zodiac is chosen, the latter with its ayanamsa (Fagan-Bradley, Lahiri, Raman, Krishnamurti, True Citra and all others of the ephemeris library). It applies to the planets, cusps, ascendant and MC of every chart, technique and transit search computed afterwards. The title, data list and printout of a sidereal chart name the ayanamsa with its value at the chart&apos;s moment; charts already open keep their zodiac.</translation>
    </message>
    <message>
        <source>Halbsummen und Transneptuner</source>
        <translation>Midpoints and Uranian points</translation>
    </message>
    <message>
        <source>Ebenda werden die Größe der Scheibe (90°, 45°, 22,5° oder 360°), der Orbis der Halbsummenbäume (Vorgabe 1,5°) und die acht Transneptuner (Cupido bis Poseidon) eingestellt. Die Transneptuner werden nie in die Personen- oder Einstellungsdateien geschrieben. velmora-cli gibt Halbsummen und Bäume mit --midpoints aus.</source>
        <translation>The same dialog sets the dial size (90°, 45°, 22.5° or 360°), the orb of the midpoint trees (default 1.5°) and the eight Uranian points (Cupido to Poseidon). The Uranian points are never written into the person or settings files. velmora-cli prints midpoints and trees with --midpoints.</translation>
    </message>
    <message>
        <source>Kleine Aspekte</source>
        <translation>Minor aspects</translation>
    </message>
    <message>
        <source>Halbquadrat (45°), Anderthalbquadrat (135°), Quintil (72°) und Biquintil (144°) sind zuschaltbar, jedes mit einem eigenen Orb für alle Horoskoptypen (Vorgabe 1,5°, 1,5°, 1° und 1°), unten im Dialog &amp;quot;Horoskop → Orben&amp;quot;. Ausgeschaltet werden sie nicht gesucht. Eingeschaltet erscheinen sie überall, wo die übrigen Aspekte erscheinen: in der Aspektliste, im Aspektgitter, in der Grafik (gestrichelt), in der Transitsuche und ihren Zeiträumen. Liegt ein Abstand zugleich im Orb eines der sieben übrigen Aspekte, gilt dieser.</source>
        <translation>The semi-square (45°), sesquiquadrate (135°), quintile (72°) and biquintile (144°) can be switched on, each with an orb of its own for all chart types (default 1.5°, 1.5°, 1° and 1°), at the bottom of the dialog &amp;quot;Chart → Orbs&amp;quot;. Switched off, they are not searched for. Switched on, they appear wherever the other aspects appear: in the aspect list, in the aspect grid, in the chart drawing (dashed), in the transit search and its periods. Where a separation also lies within the orb of one of the seven other aspects, that one counts.</translation>
    </message>
    <message>
        <source>Aspektgitter</source>
        <translation>Aspect Grid</translation>
    </message>
    <message>
        <source>Die Schaltfläche &amp;quot;Aspektgitter&amp;quot; im Horoskop-Reiter zeigt statt der Liste das Dreieck aller Himmelskörper, des Aszendenten und des MC gegeneinander: in jedem Feld das Aspektsymbol in der Farbe des Aspekts, darunter der Orb (der Abstand vom genauen Winkel) in Grad und Minuten und &amp;quot;a&amp;quot; für einen zunehmenden (applikativen) oder &amp;quot;s&amp;quot; für einen abnehmenden (separativen) Aspekt. Bei einer Synastrie, einem Transit und den Horoskopen mit zwei Ringen zeigt es das volle Gitter: die Körper des zweiten Horoskops in den Zeilen, die des ersten in den Spalten. Ein Klick auf ein Feld hebt das Paar in der Grafik hervor.</source>
        <translation>The button &amp;quot;Aspect Grid&amp;quot; in the chart tab shows, instead of the list, the triangle of all bodies, the ascendant and the MC against each other: in each cell the aspect glyph in the aspect&apos;s colour, below it the orb (the distance from the exact angle) in degrees and minutes and &amp;quot;a&amp;quot; for an applying or &amp;quot;s&amp;quot; for a separating aspect. For a synastry, a transit and the charts with two rings it shows the full grid: the bodies of the second chart in the rows, those of the first in the columns. A click on a cell highlights the pair in the chart drawing.</translation>
    </message>
    <message>
        <source>Geburtsdaten austauschen</source>
        <translation>Exchanging Birth Data</translation>
    </message>
    <message>
        <source>Quelle, Bewertung und Notizen</source>
        <translation>Source, rating and notes</translation>
    </message>
    <message>
        <source>&amp;quot;Quelle, Notizen…&amp;quot; im Personendialog nimmt auf, was die Personendatei nicht fasst: ob Person oder Ereignis, woher die Geburtszeit stammt, ihre Rodden-Bewertung (AA, A, B, C, DD, X, XX) und Notizen. Velmora legt sie in der Datei zentanam.ext neben der Personendatei ab; die Personenliste zeigt die Bewertung in eckigen Klammern.</source>
        <translation>&quot;Source, Notes…&quot; in the person dialog takes what the person file cannot hold: whether person or event, where the birth time comes from, its Rodden rating (AA, A, B, C, DD, X, XX) and notes. Velmora keeps them in the file zentanam.ext beside the person file; the person list shows the rating in square brackets.</translation>
    </message>
    <message>
        <source>AAF, CSV und JSON</source>
        <translation>AAF, CSV and JSON</translation>
    </message>
    <message>
        <source>&amp;quot;velmora-cli persons import DATEI&amp;quot; liest Geburtsdaten im Austauschformat AAF, als CSV mit Kopfzeile oder als JSON; Probleme einzelner Datensätze (etwa Namen, die die Personendatei nicht fassen kann) werden gemeldet. Eine Person mit gleichem Namen und Geburtszeitpunkt wie eine gespeicherte wird übersprungen, ersetzt oder zusätzlich gespeichert (--duplicates skip|replace|keep). &amp;quot;velmora-cli persons export&amp;quot; schreibt die Personen in denselben Formaten.</source>
        <translation>&quot;velmora-cli persons import FILE&quot; reads birth data in the exchange format AAF, as CSV with a header row or as JSON; problems of single records (such as names the person file cannot hold) are reported. A person with the same name and birth moment as a stored one is skipped, replaced or stored as well (--duplicates skip|replace|keep). &quot;velmora-cli persons export&quot; writes the persons in the same formats.</translation>
    </message>
    <message>
        <source>Viele Horoskope auf einmal</source>
        <translation>Many charts at once</translation>
    </message>
    <message>
        <source>&amp;quot;velmora-cli chart --batch DATEI&amp;quot; rechnet für jeden Datensatz einer AAF-, CSV- oder JSON-Lines-Datei ein Horoskop und gibt es als eine JSON-Zeile aus, in der Reihenfolge der Datei und auf allen Prozessorkernen (--threads N).</source>
        <translation>&quot;velmora-cli chart --batch FILE&quot; computes a chart for every record of an AAF, CSV or JSON Lines file and writes it as one JSON line, in the order of the file and on every processor core (--threads N).</translation>
    </message>
    <message>
        <source>Kein Horoskop für die Karte vorhanden.
Bitte erstellen Sie zuerst ein Horoskop.</source>
        <translation>There is no chart for the map.
Please create a chart first.</translation>
    </message>
    <message>
        <source>Fehler bei der Berechnung: %1</source>
        <translation>Error in the calculation: %1</translation>
    </message>
    <message>
        <source>A&amp;nalyse...</source>
        <translation>A&amp;nalysis...</translation>
    </message>
    <message>
        <source>I&amp;mportieren…</source>
        <translation>I&amp;mport…</translation>
    </message>
    <message>
        <source>Ex&amp;portieren…</source>
        <translation>Expor&amp;t…</translation>
    </message>
    <message>
        <source>Astrologischer Ka&amp;lender...</source>
        <translation>Astrological ca&amp;lendar...</translation>
    </message>
    <message>
        <source>Astrologischer Kalender</source>
        <translation>Astrological calendar</translation>
    </message>
    <message>
        <source>Kein Horoskop für den Kalender vorhanden.
Bitte erstellen Sie zuerst ein Horoskop.</source>
        <translation>There is no chart for the calendar.
Please create a chart first.</translation>
    </message>
    <message>
        <source>Kalender drucken</source>
        <translation>Print calendar</translation>
    </message>
    <message>
        <source>Der Drucker kann nicht geöffnet werden.</source>
        <translation>The printer cannot be opened.</translation>
    </message>
    <message>
        <source>Die Personendatei konnte nicht gespeichert werden:
%1</source>
        <translation>The person file could not be saved:
%1</translation>
    </message>
    <message>
        <source>Personen exportieren</source>
        <translation>Export persons</translation>
    </message>
    <message>
        <source>1 Person nach %1 exportiert.</source>
        <translation>1 person exported to %1.</translation>
    </message>
    <message>
        <source>%1 Personen nach %2 exportiert.</source>
        <translation>%1 persons exported to %2.</translation>
    </message>
    <message>
        <source>&amp;quot;Datei → Drucken...&amp;quot; druckt auf Seite 1 den Kopf (Horoskoptyp oder Technik, Name, Geburtszeitpunkt mit Zone, Sommerzeit und UT, Ort mit Koordinaten, Häusersystem und Tierkreis) und das Rad des Reiters über die ganze Breite der Seite, bei Synastrie, Transit, Progression und Solarbogen mit dem zweiten Ring. Die nächste Seite zeigt die Positionen wie die Liste &amp;quot;Positionen&amp;quot; (Symbol, Position, Zeichen, Haus und &amp;quot;R&amp;quot;), die Häuserspitzen und die Aspekt-Tabelle; danach folgen die Koordinaten, die Analyse und das Aspektgitter.</source>
        <translation>&amp;quot;File → Print...&amp;quot; prints on page 1 the header (chart type or technique, name, birth moment with zone, summer time and UT, place with coordinates, house system and zodiac) and the tab&apos;s wheel across the whole width of the page, with the second ring for synastry, transit, progression and solar arc. The next page shows the positions as the &amp;quot;Positions&amp;quot; list does (glyph, position, sign, house and &amp;quot;R&amp;quot;), the house cusps and the aspect table; the coordinates, the analysis and the aspect grid follow.</translation>
    </message>
    <message>
        <source>Der Monat auf einen Blick</source>
        <translation>The month at a glance</translation>
    </message>
    <message>
        <source>&amp;quot;Horoskop → Astrologischer Kalender…&amp;quot; öffnet für die Person des aktuellen Reiters einen Monat als Raster: an jedem Tag die Ereignisse des Himmels (Zeichenwechsel, Stillstände, Mondphasen, Finsternisse, Mond ohne Kurs, Solar- und Lunar-Return) und die exakten Transite zum Geburtshoroskop in Symbolen. Rechts stehen die Einträge des gewählten Tages mit Uhrzeit und Text; ein Klick auf einen Eintrag öffnet das Transit-Horoskop genau dieses Augenblicks. Die Pfeile blättern durch die Monate, &amp;quot;Heute&amp;quot; springt zum heutigen Tag; &amp;quot;Arten&amp;quot; und &amp;quot;Körper&amp;quot; blenden Arten und Körper aus. Die Zeiten gelten in der Zeitzone des Systems; alle Transit-Zeiträume werden unabhängig von einer Schrittweite gefunden.</source>
        <translation>&amp;quot;Chart → Astrological calendar…&amp;quot; opens a month as a grid for the person of the current tab: on each day the events of the sky (ingresses, stations, lunar phases, eclipses, void-of-course Moon, solar and lunar returns) and the exact transits to the birth chart, in glyphs. On the right are the chosen day&apos;s entries with time and text; a click on an entry opens the transit chart of exactly that moment. The arrows page through the months, &amp;quot;Today&amp;quot; jumps to today; &amp;quot;Kinds&amp;quot; and &amp;quot;Bodies&amp;quot; hide kinds and bodies. Times are in the system&apos;s time zone; every transit period is found whatever a step would be.</translation>
    </message>
    <message>
        <source>Drucken und iCalendar</source>
        <translation>Printing and iCalendar</translation>
    </message>
    <message>
        <source>&amp;quot;Drucken…&amp;quot; (oder &amp;quot;Datei → Drucken&amp;quot;) druckt den Monat auf eine Seite im Querformat. &amp;quot;iCalendar…&amp;quot; speichert den Monat als .ics-Datei für Kalenderprogramme: ein Termin je Ereignis und je exaktem Transit, dazu jeder Transit-Zeitraum von Beginn bis Ende, oder ganztägig, wenn in velmora-options.json &amp;quot;calendarPeriodsAllDay&amp;quot; eingeschaltet ist. Die Zeiten stehen in UTC; jeder Termin behält bei einem erneuten Export seine Kennung, so dass ein Kalenderprogramm ihn aktualisiert statt ihn zu verdoppeln. Die Zeitleiste des Transit-Ergebnisses zeigt dieselben Ereignisse des Himmels als Marken.</source>
        <translation>&amp;quot;Print…&amp;quot; (or &amp;quot;File → Print&amp;quot;) prints the month on one landscape page. &amp;quot;iCalendar…&amp;quot; saves the month as an .ics file for calendar programs: one appointment per event and per exact transit, and every transit period from its begin to its end, or all-day when &amp;quot;calendarPeriodsAllDay&amp;quot; is switched on in velmora-options.json. Times are in UTC; each appointment keeps its identifier when exported again, so a calendar program updates it instead of doubling it. The timeline of the transit result shows the same events of the sky as markers.</translation>
    </message>
    <message>
        <source>Die Scheibe</source>
        <translation>The dial</translation>
    </message>
    <message>
        <source>Der Schalter &amp;quot;Rad / Scheibe&amp;quot; über der Liste eines Horoskop-Reiters zeigt statt des Rades die Halbsummen-Scheibe: jeder Punkt steht an seiner Länge modulo der Scheibengröße rund um den ganzen Kreis, 0° oben und gegen den Uhrzeigersinn zählend; auf der 90°-Scheibe sind die kardinalen, fixen und beweglichen Drittel getönt. Die Größe wird neben der Scheibe gewählt. Den Zeiger dreht ein Klick oder Ziehen am Rand, die Pfeiltasten links und rechts um 1° und mit Umschalt um 0,1°; die Liste daneben nennt jeden Punkt und jede Halbsumme auf seiner Achse innerhalb des Orbis. Ein Klick auf einen Punkt stellt den Zeiger darauf und zeigt seinen Halbsummenbaum. Bei Synastrie, Transit, Progression und Solarbogen stehen die Punkte des zweiten Horoskops auf einem äußeren Ring. &amp;quot;Grafik exportieren&amp;quot; und &amp;quot;Drucken&amp;quot; nehmen die Scheibe, solange sie gezeigt wird (der Ausdruck als vierte Seite mit allen Halbsummenbäumen); velmora-cli zeichnet sie mit wheel --dial.</source>
        <translation>The switch &amp;quot;Wheel / Dial&amp;quot; above the list of a chart tab shows the midpoint dial instead of the wheel: every point stands at its longitude modulo the dial size around the full circle, 0° at the top and counting counter-clockwise; on the 90° dial the cardinal, fixed and mutable thirds are tinted. The size is chosen beside the dial. A click or drag on the rim turns the pointer, as do the left and right arrow keys by 1° and with Shift by 0.1°; the list beside it names every point and midpoint on its axis within the orb. A click on a point sets the pointer on it and shows its midpoint tree. In synastry, transit, progression and solar arc charts the second chart&apos;s points stand on an outer ring. &amp;quot;Export graphic&amp;quot; and &amp;quot;Print&amp;quot; take the dial while it is shown (the printout as a fourth page with every midpoint tree); velmora-cli draws it with wheel --dial.</translation>
    </message>
    <message>
        <source>Importieren und Exportieren</source>
        <translation>Import and export</translation>
    </message>
    <message>
        <source>&amp;quot;Datei → Importieren…&amp;quot; liest eine AAF-, CSV- oder JSON-Datei (oder eine Datei, die auf das Hauptfenster gezogen wird) in eine Vorschau: Jeder Datensatz steht dort mit seinem Status, &amp;quot;neu&amp;quot;, &amp;quot;doppelt&amp;quot; (gleicher Name und Geburtszeitpunkt wie eine gespeicherte Person) oder &amp;quot;nicht importierbar&amp;quot;, und mit seinen Hinweisen. Unter &amp;quot;Doppelte&amp;quot; wird gewählt, ob solche Datensätze übersprungen werden, die gespeicherte Person ersetzen oder zusätzlich gespeichert werden. &amp;quot;Importieren&amp;quot; nimmt die Datensätze auf, ein Fortschrittsbalken zeigt den Stand, danach nennt eine Zusammenfassung, was geschah. &amp;quot;Datei → Exportieren…&amp;quot; schreibt alle Personen oder die in der Liste ausgewählten als AAF, CSV oder JSON.</source>
        <translation>&amp;quot;File → Import…&amp;quot; reads an AAF, CSV or JSON file (or a file dragged onto the main window) into a preview: every record is listed with its status, &amp;quot;new&amp;quot;, &amp;quot;duplicate&amp;quot; (same name and birth moment as a stored person) or &amp;quot;not importable&amp;quot;, and with its notes. &amp;quot;Duplicates&amp;quot; chooses whether such records are skipped, replace the stored person or are stored in addition. &amp;quot;Import&amp;quot; takes the records in, a progress bar shows how far it got, and a summary then says what happened. &amp;quot;File → Export…&amp;quot; writes all persons, or those selected in the list, as AAF, CSV or JSON.</translation>
    </message>
</context>
<context>
    <name>zenta::MapWindow</name>
    <message>
        <source>%1° %2, %3° %4</source>
        <translation>%1° %2, %3° %4</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>W</source>
        <translation>W</translation>
    </message>
    <message>
        <source>O</source>
        <translation>E</translation>
    </message>
    <message>
        <source>Astro-Karte</source>
        <translation>Astro Map</translation>
    </message>
    <message>
        <source>In mundo (mit der Breite der Körper)</source>
        <translation>In mundo (with the bodies&apos; latitude)</translation>
    </message>
    <message>
        <source>Ohne Haken: zodiakale Linien, der Punkt der Ekliptik mit der Länge des Körpers</source>
        <translation>Without the tick: zodiacal lines, the point of the ecliptic at the body&apos;s longitude</translation>
    </message>
    <message>
        <source>Körper</source>
        <translation>Bodies</translation>
    </message>
    <message>
        <source>Exportieren…</source>
        <translation>Export…</translation>
    </message>
    <message>
        <source>Drucken…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>Orte an Linien</source>
        <translation>Places on lines</translation>
    </message>
    <message>
        <source>Höchstens:</source>
        <translation>At most:</translation>
    </message>
    <message>
        <source> km</source>
        <translation> km</translation>
    </message>
    <message>
        <source>Linie</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>Ort</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>Land</source>
        <translation>Country</translation>
    </message>
    <message>
        <source>km</source>
        <translation>km</translation>
    </message>
    <message>
        <source>Klick auf die Karte: das Horoskop für diesen Ort. Mausrad: vergrößern, ziehen: verschieben.</source>
        <translation>Click on the map: the chart for that place. Mouse wheel: zoom, drag: pan.</translation>
    </message>
    <message>
        <source>Astro-Karte: %1</source>
        <translation>Astro map: %1</translation>
    </message>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>nächster Ort: %1, %2 km</source>
        <translation>nearest place: %1, %2 km</translation>
    </message>
    <message>
        <source>%1 %2 %3 km</source>
        <translation>%1 %2 %3 km</translation>
    </message>
    <message>
        <source>keine Linie näher als %1 km</source>
        <translation>no line nearer than %1 km</translation>
    </message>
    <message>
        <source>Linien: %1</source>
        <translation>Lines: %1</translation>
    </message>
    <message>
        <source>PNG-Bild (*.png)</source>
        <translation>PNG image (*.png)</translation>
    </message>
    <message>
        <source>SVG-Grafik (*.svg)</source>
        <translation>SVG graphic (*.svg)</translation>
    </message>
    <message>
        <source>PDF-Dokument (*.pdf)</source>
        <translation>PDF document (*.pdf)</translation>
    </message>
    <message>
        <source>Karte exportieren</source>
        <translation>Export Map</translation>
    </message>
    <message>
        <source>Die Karte wurde nicht gespeichert:
%1</source>
        <translation>The map was not saved:
%1</translation>
    </message>
    <message>
        <source>Der Drucker kann nicht beginnen.</source>
        <translation>The printer cannot start.</translation>
    </message>
</context>
<context>
    <name>zenta::MethodSettingsDialog</name>
    <message>
        <source>Tierkreis und Halbsummen</source>
        <translation>Zodiac and Midpoints</translation>
    </message>
    <message>
        <source>Tierkreis</source>
        <translation>Zodiac</translation>
    </message>
    <message>
        <source>tropisch</source>
        <translation>tropical</translation>
    </message>
    <message>
        <source>siderisch</source>
        <translation>sidereal</translation>
    </message>
    <message>
        <source>Tierkreis:</source>
        <translation>Zodiac:</translation>
    </message>
    <message>
        <source>Ayanamsa:</source>
        <translation>Ayanamsa:</translation>
    </message>
    <message>
        <source>Halbsummen</source>
        <translation>Midpoints</translation>
    </message>
    <message>
        <source>Transneptuner</source>
        <translation>Uranian points</translation>
    </message>
    <message>
        <source>Scheibe:</source>
        <translation>Dial:</translation>
    </message>
    <message>
        <source>Orbis der Halbsummen:</source>
        <translation>Midpoint orb:</translation>
    </message>
</context>
<context>
    <name>zenta::NumberField</name>
    <message>
        <source>Bitte eine Zahl eingeben.</source>
        <translation>Please enter a number.</translation>
    </message>
    <message>
        <source>„%1“ ist keine Zahl. Bitte mit Komma oder Punkt eingeben, z. B. 9,75.</source>
        <translation>“%1” is not a number. Please enter it with a decimal point or comma, e.g. 9.75.</translation>
    </message>
    <message>
        <source>Bitte höchstens eine Nachkommastelle eingeben.</source>
        <translation>Please enter at most one decimal place.</translation>
    </message>
    <message>
        <source>Bitte höchstens %1 Nachkommastellen eingeben.</source>
        <translation>Please enter at most %1 decimal places.</translation>
    </message>
    <message>
        <source>Bitte einen Wert von %1 bis %2 eingeben.</source>
        <translation>Please enter a value from %1 to %2.</translation>
    </message>
</context>
<context>
    <name>zenta::OrbenDialog</name>
    <message>
        <source>Orben einstellen</source>
        <translation>Orb Settings</translation>
    </message>
    <message>
        <source>Orben für</source>
        <translation>Orbs for</translation>
    </message>
    <message>
        <source>Planet 1:</source>
        <translation>Planet 1:</translation>
    </message>
    <message>
        <source>Orb %1, Spalte %2</source>
        <translation>Orb %1, column %2</translation>
    </message>
    <message>
        <source>Kleine Aspekte (alle Horoskoptypen)</source>
        <translation>Minor aspects (all chart types)</translation>
    </message>
    <message>
        <source>%1 %2 (%3°)</source>
        <translation>%1 %2 (%3°)</translation>
    </message>
    <message>
        <source>Orb %1</source>
        <translation>Orb %1</translation>
    </message>
</context>
<context>
    <name>zenta::OrtDialog</name>
    <message>
        <source>Ort erfassen</source>
        <translation>Enter Place</translation>
    </message>
    <message>
        <source>Ortsdaten</source>
        <translation>Place Data</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Bitte Ortsnamen eingeben.</source>
        <translation>Please enter a place name.</translation>
    </message>
    <message>
        <source>Bitte Länderkürzel eingeben (z.B. D, A, CH).</source>
        <translation>Please enter a country code (e.g. D, A, CH).</translation>
    </message>
    <message>
        <source>Ortsname</source>
        <translation>Place name</translation>
    </message>
    <message>
        <source>Land</source>
        <translation>Country</translation>
    </message>
    <message>
        <source>Vorgeschlagen: die Zeitzone des nächsten bekannten Orts im selben Land</source>
        <translation>Proposed: the time zone of the nearest known place in the same country</translation>
    </message>
    <message>
        <source>Unbekannte Zeitzone: „%1“</source>
        <translation>Unknown time zone: “%1”</translation>
    </message>
    <message>
        <source>Der Ort konnte nicht gespeichert werden:
%1</source>
        <translation>The place could not be saved:
%1</translation>
    </message>
</context>
<context>
    <name>zenta::OrtDuplikatDialog</name>
    <message>
        <source>Ort bereits vorhanden</source>
        <translation>Place Already Stored</translation>
    </message>
    <message>
        <source>Ein Ort mit diesem Namen existiert bereits.
Möchten Sie den vorhandenen Eintrag verwenden?</source>
        <translation>A place of this name exists already.
Do you want to use the existing entry?</translation>
    </message>
    <message>
        <source>%1 (%2)  Läng: %3  Breit: %4  Zone: %5</source>
        <translation>%1 (%2)  Long: %3  Lat: %4  Zone: %5</translation>
    </message>
    <message>
        <source>Vorhandenen nutzen</source>
        <translation>Use Existing</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>zenta::OrtSearchDialog</name>
    <message>
        <source>Ort suchen</source>
        <translation>Search Place</translation>
    </message>
    <message>
        <source>Ortsname:</source>
        <translation>Place name:</translation>
    </message>
    <message>
        <source>%1° %2</source>
        <translation>%1° %2</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>W</source>
        <translation>W</translation>
    </message>
    <message>
        <source>O</source>
        <translation>E</translation>
    </message>
    <message>
        <source>%1 (%2)   %3, %4</source>
        <translation>%1 (%2)   %3, %4</translation>
    </message>
</context>
<context>
    <name>zenta::PersonDialog</name>
    <message>
        <source>Person</source>
        <translation>Person</translation>
    </message>
    <message>
        <source>Suchen...</source>
        <translation>Search...</translation>
    </message>
    <message>
        <source>Vorname:</source>
        <translation>First name:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Surname:</translation>
    </message>
    <message>
        <source>Beruf:</source>
        <translation>Occupation:</translation>
    </message>
    <message>
        <source>Geburtsdaten</source>
        <translation>Birth Data</translation>
    </message>
    <message>
        <source>Datum:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>Zeit:</source>
        <translation>Time:</translation>
    </message>
    <message>
        <source> h</source>
        <translation> h</translation>
    </message>
    <message>
        <source>Sommerzeit:</source>
        <translation>Summer time:</translation>
    </message>
    <message>
        <source>Geburtsort</source>
        <translation>Birth Place</translation>
    </message>
    <message>
        <source>Berechnen</source>
        <translation>Calculate</translation>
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
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Bitte Name oder Vorname eingeben.</source>
        <translation>Please enter a surname or first name.</translation>
    </message>
    <message>
        <source>Ungültiges Datum.</source>
        <translation>Invalid date.</translation>
    </message>
    <message>
        <source>Vorname</source>
        <translation>First name</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Surname</translation>
    </message>
    <message>
        <source>Beruf</source>
        <translation>Occupation</translation>
    </message>
    <message>
        <source>Ort</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>Land</source>
        <translation>Country</translation>
    </message>
    <message>
        <source>gregorianisch</source>
        <translation>Gregorian</translation>
    </message>
    <message>
        <source>julianisch</source>
        <translation>Julian</translation>
    </message>
    <message>
        <source>Kalender, in dem das Datum eingegeben ist; gespeichert wird das gregorianische Datum</source>
        <translation>Calendar the date is entered in; the Gregorian date is stored</translation>
    </message>
    <message>
        <source>Zeitzone und Sommerzeit automatisch berechnen</source>
        <translation>Compute time zone and summer time automatically</translation>
    </message>
    <message>
        <source>Herkunft:</source>
        <translation>Source:</translation>
    </message>
    <message>
        <source>gregorianisch: %1 (wird gespeichert)</source>
        <translation>Gregorian: %1 (stored)</translation>
    </message>
    <message>
        <source>julianisch: %1</source>
        <translation>Julian: %1</translation>
    </message>
    <message>
        <source>Keine Zeitzone bekannt: bitte einen Ort suchen oder eine Zeitzone wählen.</source>
        <translation>No time zone known: please search a place or choose a time zone.</translation>
    </message>
    <message>
        <source>von Hand eingegeben</source>
        <translation>entered by hand</translation>
    </message>
    <message>
        <source>Beim Speichern wird gefragt, welche gemeint ist.</source>
        <translation>You will be asked which one is meant when saving.</translation>
    </message>
    <message>
        <source>Abweichung: nach %1 wären es Zeitzone %2 und Sommerzeit %3. Die eingetragenen Werte bleiben, solange „automatisch“ nicht gewählt ist.</source>
        <translation>Difference: according to %1 it would be time zone %2 and summer time %3. The values entered stay as long as “automatically” is not chosen.</translation>
    </message>
    <message>
        <source>Uhrzeit nicht eindeutig</source>
        <translation>Clock time not unique</translation>
    </message>
    <message>
        <source>Welche Verschiebung ist gemeint?</source>
        <translation>Which offset is meant?</translation>
    </message>
    <message>
        <source>Vor der Umstellung (%1)</source>
        <translation>Before the change (%1)</translation>
    </message>
    <message>
        <source>Nach der Umstellung (%1)</source>
        <translation>After the change (%1)</translation>
    </message>
    <message>
        <source>%1: „%2“ → „%3“</source>
        <translation>%1: “%2” → “%3”</translation>
    </message>
    <message>
        <source>%1: %2%4 → %3%4</source>
        <translation>%1: %2%4 → %3%4</translation>
    </message>
    <message>
        <source>Zeit</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Sommerzeit</source>
        <translation>Summer time</translation>
    </message>
    <message>
        <source>Länge</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <source>Breite</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <source>Zeitzone</source>
        <translation>Time zone</translation>
    </message>
    <message>
        <source>%1, geboren am %2.%3.%4</source>
        <translation>%1, born on %2.%3.%4</translation>
    </message>
    <message>
        <source>Gespeicherte Person: „OK“ ändert den Eintrag %1.</source>
        <translation>Stored person: “OK” changes the entry %1.</translation>
    </message>
    <message>
        <source>Neue Person: „OK“ legt einen neuen Eintrag an. Gleiche Namen und gleiches Geburtsdatum ändern stattdessen den gespeicherten Eintrag.</source>
        <translation>New person: “OK” creates a new entry. The same names and the same birth date change the stored entry instead.</translation>
    </message>
    <message>
        <source>Person speichern</source>
        <translation>Save Person</translation>
    </message>
    <message>
        <source>„%1“ ist bereits gespeichert. Änderungen übernehmen?</source>
        <translation>“%1” is already stored. Apply the changes?</translation>
    </message>
    <message>
        <source>Die Person konnte nicht gespeichert werden:
%1</source>
        <translation>The person could not be saved:
%1</translation>
    </message>
    <message>
        <source>Person erfassen</source>
        <translation>Enter Person</translation>
    </message>
    <message>
        <source>Nach %1 wären es Zeitzone %2 und Sommerzeit %3.</source>
        <translation>According to %1 the time zone would be %2 and the summer time %3.</translation>
    </message>
    <message>
        <source>Zeitzone und Sommerzeit</source>
        <translation>Time zone and summer time</translation>
    </message>
    <message>
        <source>Datum, Zeit oder Ort wurden geändert, Zeitzone (%1) und Sommerzeit (%2) sind aber von Hand eingegeben.</source>
        <translation>The date, time or place was changed, but the time zone (%1) and summer time (%2) were entered by hand.</translation>
    </message>
    <message>
        <source>Neu berechnen?</source>
        <translation>Compute them again?</translation>
    </message>
    <message>
        <source>Neu berechnen</source>
        <translation>Compute again</translation>
    </message>
    <message>
        <source>Eingetragene Werte behalten</source>
        <translation>Keep the entered values</translation>
    </message>
    <message>
        <source>Fehler bei der Berechnung: %1</source>
        <translation>Error in the calculation: %1</translation>
    </message>
    <message>
        <source>Quelle und Notizen</source>
        <translation>Source and Notes</translation>
    </message>
    <message>
        <source>Ereignis</source>
        <translation>Event</translation>
    </message>
    <message>
        <source>Art:</source>
        <translation>Kind:</translation>
    </message>
    <message>
        <source>Woher die Geburtszeit stammt (Urkunde, Angabe der Mutter, …)</source>
        <translation>Where the birth time comes from (certificate, the mother’s word, …)</translation>
    </message>
    <message>
        <source>Quelle:</source>
        <translation>Source:</translation>
    </message>
    <message>
        <source>Rodden-Bewertung der Geburtszeit</source>
        <translation>Rodden rating of the birth time</translation>
    </message>
    <message>
        <source>–</source>
        <translation>–</translation>
    </message>
    <message>
        <source>Bewertung:</source>
        <translation>Rating:</translation>
    </message>
    <message>
        <source>Notizen:</source>
        <translation>Notes:</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Quelle, Notizen…</source>
        <translation>Source, Notes…</translation>
    </message>
</context>
<context>
    <name>zenta::PersonSearchDialog</name>
    <message>
        <source>Person suchen</source>
        <translation>Search Person</translation>
    </message>
    <message>
        <source>Suche:</source>
        <translation>Search:</translation>
    </message>
    <message>
        <source>Name oder Vorname eingeben...</source>
        <translation>Enter surname or first name...</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Person nicht gefunden.</source>
        <translation>Person not found.</translation>
    </message>
    <message>
        <source>Person löschen</source>
        <translation>Delete Person</translation>
    </message>
    <message>
        <source>Möchten Sie &apos;%1&apos; wirklich löschen?</source>
        <translation>Do you really want to delete &apos;%1&apos;?</translation>
    </message>
    <message>
        <source>Person konnte nicht gelöscht werden.</source>
        <translation>The person could not be deleted.</translation>
    </message>
    <message>
        <source>Gelöscht</source>
        <translation>Deleted</translation>
    </message>
    <message>
        <source>Person wurde gelöscht.</source>
        <translation>The person was deleted.</translation>
    </message>
    <message>
        <source> (beschädigt)</source>
        <translation> (damaged)</translation>
    </message>
    <message>
        <source>Die Personendatei konnte nicht gespeichert werden:
%1</source>
        <translation>The person file could not be saved:
%1</translation>
    </message>
    <message>
        <source>%1, %2 (%3)</source>
        <translation>%1, %2 (%3)</translation>
    </message>
    <message>
        <source>Quelle: %1</source>
        <translation>Source: %1</translation>
    </message>
</context>
<context>
    <name>zenta::PlaceFields</name>
    <message>
        <source>Suchen...</source>
        <translation>Search...</translation>
    </message>
    <message>
        <source>Ort:</source>
        <translation>Place:</translation>
    </message>
    <message>
        <source>Ortsname:</source>
        <translation>Place name:</translation>
    </message>
    <message>
        <source>Land:</source>
        <translation>Country:</translation>
    </message>
    <message>
        <source>Land (Kürzel):</source>
        <translation>Country (code):</translation>
    </message>
    <message>
        <source>° (Ost +, West -)</source>
        <translation>° (east +, west -)</translation>
    </message>
    <message>
        <source>Länge:</source>
        <translation>Longitude:</translation>
    </message>
    <message>
        <source>° (Nord +, Süd -)</source>
        <translation>° (north +, south -)</translation>
    </message>
    <message>
        <source>Breite:</source>
        <translation>Latitude:</translation>
    </message>
    <message>
        <source> h</source>
        <translation> h</translation>
    </message>
    <message>
        <source>Zeitzone:</source>
        <translation>Time zone:</translation>
    </message>
    <message>
        <source>Zeitzone (IANA):</source>
        <translation>Time zone (IANA):</translation>
    </message>
</context>
<context>
    <name>zenta::PrintManager</name>
    <message>
        <source>Horoskop drucken</source>
        <translation>Print Chart</translation>
    </message>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Der Drucker konnte nicht geöffnet werden.</source>
        <translation>The printer could not be opened.</translation>
    </message>
    <message>
        <source>Temporäres Verzeichnis kann nicht angelegt werden: %1</source>
        <translation>Cannot create a temporary directory: %1</translation>
    </message>
    <message>
        <source>Horoskop</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>PDF-Datei kann nicht geschrieben werden: %1</source>
        <translation>Cannot write PDF file: %1</translation>
    </message>
    <message>
        <source>PDF-Datei kann nicht geschrieben werden: %1 (%2)</source>
        <translation>Cannot write PDF file: %1 (%2)</translation>
    </message>
    <message>
        <source>Planetenpositionen</source>
        <translation>Planetary Positions</translation>
    </message>
    <message>
        <source>Häuserpositionen</source>
        <translation>House Positions</translation>
    </message>
    <message>
        <source>H%1</source>
        <translation>H%1</translation>
    </message>
    <message>
        <source>Koordinaten</source>
        <translation>Coordinates</translation>
    </message>
    <message>
        <source>Name: %1 %2</source>
        <translation>Name: %1 %2</translation>
    </message>
    <message>
        <source>Geburtszeit: %1:%2</source>
        <translation>Birth time: %1:%2</translation>
    </message>
    <message>
        <source>Geburtsort: %1, %2</source>
        <translation>Birth place: %1, %2</translation>
    </message>
    <message>
        <source>Länge: %1°</source>
        <translation>Longitude: %1°</translation>
    </message>
    <message>
        <source>Breite: %1°</source>
        <translation>Latitude: %1°</translation>
    </message>
    <message>
        <source>Planeten-Koordinaten (ekliptisch)</source>
        <translation>Planetary Coordinates (ecliptic)</translation>
    </message>
    <message>
        <source>Planet</source>
        <translation>Planet</translation>
    </message>
    <message>
        <source>Länge</source>
        <translation>Longitude</translation>
    </message>
    <message>
        <source>Breite</source>
        <translation>Latitude</translation>
    </message>
    <message>
        <source>Geschw.</source>
        <translation>Speed</translation>
    </message>
    <message>
        <source>Häuser-Spitzen</source>
        <translation>House Cusps</translation>
    </message>
    <message>
        <source>Planet %1</source>
        <translation>Planet %1</translation>
    </message>
    <message>
        <source>PDF-Datei kann nicht geschrieben werden: %1 (die Druckausgabe ist unvollständig, der Datenträger ist vermutlich voll)</source>
        <translation>Cannot write PDF file: %1 (the print output is incomplete; the disk is probably full)</translation>
    </message>
    <message>
        <source>%1 (H%2)</source>
        <translation>%1 (H%2)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Geburtsdatum: %1</source>
        <translation>Birth date: %1</translation>
    </message>
    <message>
        <source>UTC%1</source>
        <translation>UTC%1</translation>
    </message>
    <message>
        <source>Transit: %1  %2:%3 (%4)</source>
        <translation>Transit: %1  %2:%3 (%4)</translation>
    </message>
    <message>
        <source>Planetenpositionen: %1</source>
        <translation>Planet positions: %1</translation>
    </message>
    <message>
        <source>%1 in den Häusern von %2</source>
        <translation>%1 in the houses of %2</translation>
    </message>
    <message>
        <source>Häuserpositionen: %1</source>
        <translation>House positions: %1</translation>
    </message>
    <message>
        <source>Aspekte: %1</source>
        <translation>Aspects: %1</translation>
    </message>
    <message>
        <source>Aspekte</source>
        <translation>Aspects</translation>
    </message>
</context>
<context>
    <name>zenta::ProgrammEinstellungenDialog</name>
    <message>
        <source>Systemsprache</source>
        <translation>System language</translation>
    </message>
    <message>
        <source>&amp;Sprache:</source>
        <translation>&amp;Language:</translation>
    </message>
    <message>
        <source>Die Sprache wechselt beim nächsten Start des Programms.</source>
        <translation>The language changes at the next start of the program.</translation>
    </message>
    <message>
        <source>Daten-Verzeichnis:</source>
        <translation>Data directory:</translation>
    </message>
    <message>
        <source>Ephemeriden-Verzeichnis:</source>
        <translation>Ephemeris directory:</translation>
    </message>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Programm-Einstellungen</source>
        <translation>Program settings</translation>
    </message>
</context>
<context>
    <name>zenta::RadixWindow</name>
    <message>
        <source>Daten</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Positionen</source>
        <translation>Positions</translation>
    </message>
    <message>
        <source>Aspekte</source>
        <translation>Aspects</translation>
    </message>
    <message>
        <source>Neu</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>Stunde</source>
        <translation>Hour</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>Monat</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>Jahr</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>Velmora - </source>
        <translation>Velmora - </translation>
    </message>
    <message>
        <source>Name: %1 %2</source>
        <translation>Name: %1 %2</translation>
    </message>
    <message>
        <source>Geburtszeit: %1:%2</source>
        <translation>Birth time: %1:%2</translation>
    </message>
    <message>
        <source>Geburtsort: %1</source>
        <translation>Birth place: %1</translation>
    </message>
    <message>
        <source>Land: %1</source>
        <translation>Country: %1</translation>
    </message>
    <message>
        <source>Länge: %1</source>
        <translation>Longitude: %1</translation>
    </message>
    <message>
        <source>Breite: %1</source>
        <translation>Latitude: %1</translation>
    </message>
    <message>
        <source>Häusersystem: %1</source>
        <translation>House system: %1</translation>
    </message>
    <message>
        <source>*Person 2*</source>
        <translation>*Person 2*</translation>
    </message>
    <message>
        <source>-Person 2: %1-</source>
        <translation>-Person 2: %1-</translation>
    </message>
    <message>
        <source>-Person 1: %1-</source>
        <translation>-Person 1: %1-</translation>
    </message>
    <message>
        <source>-Planeten-</source>
        <translation>-Planets-</translation>
    </message>
    <message>
        <source>-Häuser-</source>
        <translation>-Houses-</translation>
    </message>
    <message>
        <source>-Radix Aspekte-</source>
        <translation>-Natal Aspects-</translation>
    </message>
    <message>
        <source>Zeitpunkt (UTC): %1</source>
        <translation>Moment (UTC): %1</translation>
    </message>
    <message>
        <source>Solarbogen: %1°</source>
        <translation>Solar arc: %1°</translation>
    </message>
    <message>
        <source>H%1</source>
        <translation>H%1</translation>
    </message>
    <message>
        <source>appl.</source>
        <translation>appl.</translation>
    </message>
    <message>
        <source>sep.</source>
        <translation>sep.</translation>
    </message>
    <message>
        <source>%1: %2 / %3</source>
        <translation>%1: %2 / %3</translation>
    </message>
    <message>
        <source>%1: %2 (%3)</source>
        <translation>%1: %2 (%3)</translation>
    </message>
    <message>
        <source>-%1 %2-</source>
        <translation>-%1 %2-</translation>
    </message>
    <message>
        <source>*%1*</source>
        <translation>*%1*</translation>
    </message>
    <message>
        <source>-%1: %2-</source>
        <translation>-%1: %2-</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Transit berechnet für: %1</source>
        <translation>Transit computed for: %1</translation>
    </message>
    <message>
        <source>-Häuser: %1-</source>
        <translation>-Houses: %1-</translation>
    </message>
    <message>
        <source>Geburtsdatum: %1</source>
        <translation>Birth date: %1</translation>
    </message>
    <message>
        <source>%1 – %2</source>
        <translation>%1 – %2</translation>
    </message>
    <message>
        <source>Figuren</source>
        <translation>Patterns</translation>
    </message>
    <message>
        <source>Deklinationen</source>
        <translation>Declinations</translation>
    </message>
    <message>
        <source>Würden</source>
        <translation>Dignities</translation>
    </message>
    <message>
        <source>Fixsterne</source>
        <translation>Fixed Stars</translation>
    </message>
    <message>
        <source>-Figuren-</source>
        <translation>-Patterns-</translation>
    </message>
    <message>
        <source>(Teil von: %1)</source>
        <translation>(part of: %1)</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>none</translation>
    </message>
    <message>
        <source>-Deklinationen (Schiefe %1)-</source>
        <translation>-Declinations (obliquity %1)-</translation>
    </message>
    <message>
        <source>%1: Dekl. %2, Breite %3, %4/Tag</source>
        <translation>%1: decl. %2, latitude %3, %4/day</translation>
    </message>
    <message>
        <source>-Parallelen (Orbis %1)-</source>
        <translation>-Parallels (orb %1)-</translation>
    </message>
    <message>
        <source>%1 %2 %3, Orbis %4</source>
        <translation>%1 %2 %3, orb %4</translation>
    </message>
    <message>
        <source>-Würden-</source>
        <translation>-Dignities-</translation>
    </message>
    <message>
        <source>%1: %2, Dispositor %3</source>
        <translation>%1: %2, dispositor %3</translation>
    </message>
    <message>
        <source>-Dispositoren-</source>
        <translation>-Dispositors-</translation>
    </message>
    <message>
        <source>Enddispositor: %1</source>
        <translation>Final dispositor: %1</translation>
    </message>
    <message>
        <source>keiner</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Gegenseitige Rezeption: %1</source>
        <translation>Mutual reception: %1</translation>
    </message>
    <message>
        <source>-Fixsterne (Orbis %1)-</source>
        <translation>-Fixed Stars (orb %1)-</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Größe %1</source>
        <translation>magnitude %1</translation>
    </message>
    <message>
        <source>-Lose (%1)-</source>
        <translation>-Lots (%1)-</translation>
    </message>
    <message>
        <source>Aspektgitter</source>
        <translation>Aspect Grid</translation>
    </message>
    <message>
        <source>Tierkreis: %1</source>
        <translation>Zodiac: %1</translation>
    </message>
    <message>
        <source>-Transneptuner-</source>
        <translation>-Uranian points-</translation>
    </message>
    <message>
        <source>-%1 in den Häusern von %2-</source>
        <translation>-%1 in the houses of %2-</translation>
    </message>
    <message>
        <source>Rad</source>
        <translation>Wheel</translation>
    </message>
    <message>
        <source>Scheibe</source>
        <translation>Dial</translation>
    </message>
    <message>
        <source>Die Halbsummen-Scheibe statt des Rades zeigen</source>
        <translation>Show the midpoint dial instead of the wheel</translation>
    </message>
</context>
<context>
    <name>zenta::RetrogradeDialog</name>
    <message>
        <source>Rückläufigkeit</source>
        <translation>Retrograde Periods</translation>
    </message>
    <message>
        <source>Von:</source>
        <translation>From:</translation>
    </message>
    <message>
        <source>Bis:</source>
        <translation>To:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Rückläufigkeit: %1</source>
        <translation>Retrograde periods: %1</translation>
    </message>
    <message>
        <source>Von</source>
        <translation>From</translation>
    </message>
    <message>
        <source>Bis</source>
        <translation>To</translation>
    </message>
    <message>
        <source>Rückläufige Zeiträume von %1:</source>
        <translation>Retrograde periods of %1:</translation>
    </message>
    <message>
        <source>offen</source>
        <translation>open</translation>
    </message>
</context>
<context>
    <name>zenta::SettingsDialog</name>
    <message>
        <source>Aspekte</source>
        <translation>Aspects</translation>
    </message>
    <message>
        <source>Aspekte anzeigen für</source>
        <translation>Show aspects for</translation>
    </message>
    <message>
        <source>Planeten</source>
        <translation>Planets</translation>
    </message>
    <message>
        <source>Asteroiden</source>
        <translation>Asteroids</translation>
    </message>
    <message>
        <source>Häuser</source>
        <translation>Houses</translation>
    </message>
    <message>
        <source>Grad-Einteilung im Radix</source>
        <translation>Degree division in the wheel</translation>
    </message>
    <message>
        <source>10°/20° Teilung (3er)</source>
        <translation>10°/20° division (decanates)</translation>
    </message>
    <message>
        <source>3°/6° Teilung (9er)</source>
        <translation>3°/6° division (novenas)</translation>
    </message>
    <message>
        <source>%1 (%2°)</source>
        <translation>%1 (%2°)</translation>
    </message>
    <message>
        <source>Aspekt-Einstellungen</source>
        <translation>Aspect settings</translation>
    </message>
</context>
<context>
    <name>zenta::TimeField</name>
    <message>
        <source>Bitte eine Uhrzeit eingeben (HH:MM).</source>
        <translation>Please enter a time (HH:MM).</translation>
    </message>
    <message>
        <source>„%1“ ist keine Uhrzeit. Bitte HH:MM eingeben.</source>
        <translation>“%1” is not a time. Please enter HH:MM.</translation>
    </message>
    <message>
        <source>Die Uhrzeit %1 gibt es nicht (00:00 bis 23:59).</source>
        <translation>The time %1 does not exist (00:00 to 23:59).</translation>
    </message>
</context>
<context>
    <name>zenta::TransSelDialog</name>
    <message>
        <source>Transite auswählen</source>
        <translation>Select Transits</translation>
    </message>
    <message>
        <source>Alle</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Keine</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Planeten</source>
        <translation>Planets</translation>
    </message>
    <message>
        <source>Häuser</source>
        <translation>Houses</translation>
    </message>
    <message>
        <source>Aster.</source>
        <translation>Aster.</translation>
    </message>
    <message>
        <source>Nur die Asteroiden des Radix (Ceres, Pallas, Juno, Vesta) für alle Transitplaneten auswählen; alle übrigen Planeten und die Häuser werden abgewählt.</source>
        <translation>Select only the natal asteroids (Ceres, Pallas, Juno, Vesta) for all transiting planets; all other planets and the houses are deselected.</translation>
    </message>
    <message>
        <source>Transit \ Radix</source>
        <translation>Transit \ Natal</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>zenta::TransitDialog</name>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Ort:</source>
        <translation>Place:</translation>
    </message>
    <message>
        <source>Datum:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>bis</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Zeit:</source>
        <translation>Time:</translation>
    </message>
    <message>
        <source>Berechnen</source>
        <translation>Calculate</translation>
    </message>
    <message>
        <source>Tag</source>
        <translation>day</translation>
    </message>
    <message>
        <source>Monat</source>
        <translation>month</translation>
    </message>
    <message>
        <source>Jahr</source>
        <translation>year</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Bitte einen Ort eingeben.</source>
        <translation>Please enter a place.</translation>
    </message>
    <message>
        <source>Start-Datum/Zeit muss vor End-Datum/Zeit liegen.</source>
        <translation>The start date/time must lie before the end date/time.</translation>
    </message>
    <message>
        <source>Transite werden berechnet...</source>
        <translation>Computing transits...</translation>
    </message>
    <message>
        <source>Zeiträume werden berechnet...</source>
        <translation>Computing periods...</translation>
    </message>
    <message>
        <source>Datum von</source>
        <translation>Start date</translation>
    </message>
    <message>
        <source>Datum bis</source>
        <translation>End date</translation>
    </message>
    <message>
        <source>Zeit von</source>
        <translation>Start time</translation>
    </message>
    <message>
        <source>Zeit bis</source>
        <translation>End time</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Der Ort „%1“ ist nicht in der Ortsliste. Bitte den Ort in der Ortssuche wählen.</source>
        <translation>The place “%1” is not in the place list. Please choose the place in the place search.</translation>
    </message>
    <message>
        <source>Zeiten in %1</source>
        <translation>Times in %1</translation>
    </message>
    <message>
        <source>Fehler bei der Transit-Berechnung: %1</source>
        <translation>Error in the transit calculation: %1</translation>
    </message>
    <message>
        <source>Die Zeiträume der Transite ließen sich nicht vollständig berechnen: %1</source>
        <translation>The periods of the transits could not all be computed: %1</translation>
    </message>
</context>
<context>
    <name>zenta::TransitPeriodModel</name>
    <message>
        <source>Körper %1</source>
        <translation>Body %1</translation>
    </message>
    <message>
        <source>%1°</source>
        <translation>%1°</translation>
    </message>
    <message>
        <source>Haus %1</source>
        <translation>House %1</translation>
    </message>
    <message>
        <source>Der Zeitraum reicht über den gesuchten Bereich hinaus.</source>
        <translation>The period reaches beyond the searched range.</translation>
    </message>
    <message>
        <source>offen (vor %1)</source>
        <translation>open (before %1)</translation>
    </message>
    <message>
        <source>nicht exakt</source>
        <translation>not exact</translation>
    </message>
    <message>
        <source>offen (nach %1)</source>
        <translation>open (after %1)</translation>
    </message>
    <message>
        <source>applikativ</source>
        <translation>applying</translation>
    </message>
    <message>
        <source>separativ</source>
        <translation>separating</translation>
    </message>
    <message>
        <source>Transit</source>
        <translation>Transit</translation>
    </message>
    <message>
        <source>Aspekt</source>
        <translation>Aspect</translation>
    </message>
    <message>
        <source>Radix</source>
        <translation>Natal</translation>
    </message>
    <message>
        <source>Phase</source>
        <translation>Phase</translation>
    </message>
    <message>
        <source>Beginn (%1)</source>
        <translation>Start (%1)</translation>
    </message>
    <message>
        <source>Exakt (%1)</source>
        <translation>Exact (%1)</translation>
    </message>
    <message>
        <source>Ende (%1)</source>
        <translation>End (%1)</translation>
    </message>
</context>
<context>
    <name>zenta::TransitResultWindow</name>
    <message>
        <source>Transite von</source>
        <translation>Transits of</translation>
    </message>
    <message>
        <source>bis</source>
        <translation>to</translation>
    </message>
    <message>
        <source>Grafik</source>
        <translation>Chart</translation>
    </message>
    <message>
        <source>Rückl.</source>
        <translation>Retro.</translation>
    </message>
    <message>
        <source>Unbekannt</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>%1 in %2 %3 %4 in %5 von %6 bis %7</source>
        <translation>%1 in %2 %3 %4 in %5 from %6 to %7</translation>
    </message>
    <message>
        <source>%1 %2 - Keine Aspekte gefunden</source>
        <translation>%1 %2 - no aspects found</translation>
    </message>
    <message>
        <source>Rückläufigkeit</source>
        <translation>Retrograde Periods</translation>
    </message>
    <message>
        <source>Bitte einen Eintrag auswählen.</source>
        <translation>Please select an entry.</translation>
    </message>
    <message>
        <source>Keine Rückläufigkeit für %1 im gewählten Zeitraum gefunden.</source>
        <translation>No retrograde period of %1 found in the chosen period.</translation>
    </message>
    <message>
        <source>Ansicht:</source>
        <translation>View:</translation>
    </message>
    <message>
        <source>Zeiträume</source>
        <translation>Periods</translation>
    </message>
    <message>
        <source>Schritte</source>
        <translation>Steps</translation>
    </message>
    <message>
        <source>Zeitleiste</source>
        <translation>Timeline</translation>
    </message>
    <message>
        <source>Transit:</source>
        <translation>Transit:</translation>
    </message>
    <message>
        <source>Aspekt:</source>
        <translation>Aspect:</translation>
    </message>
    <message>
        <source>Radix:</source>
        <translation>Natal:</translation>
    </message>
    <message>
        <source>Stand:</source>
        <translation>As of:</translation>
    </message>
    <message>
        <source>CSV exportieren...</source>
        <translation>Export CSV...</translation>
    </message>
    <message>
        <source>Die Suche der Zeiträume wurde abgebrochen; es fehlen Zeiträume.</source>
        <translation>The search for periods was cancelled; periods are missing.</translation>
    </message>
    <message>
        <source>Bild exportieren...</source>
        <translation>Export Image...</translation>
    </message>
    <message>
        <source>Alle</source>
        <translation>All</translation>
    </message>
    <message>
        <source>Zeiträume als CSV exportieren</source>
        <translation>Export Periods as CSV</translation>
    </message>
    <message>
        <source>CSV-Dateien (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>Fehler</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Die Datei %1 konnte nicht geschrieben werden: %2</source>
        <translation>The file %1 could not be written: %2</translation>
    </message>
    <message>
        <source>Zeitleiste exportieren</source>
        <translation>Export Timeline</translation>
    </message>
    <message>
        <source>PNG-Bild (*.png);;SVG-Grafik (*.svg)</source>
        <translation>PNG image (*.png);;SVG graphics (*.svg)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>Zeiten in:</source>
        <translation>Times in:</translation>
    </message>
    <message>
        <source>Die Zeitzone, in der alle Zeiten dieses Fensters, der Zeitleiste und der CSV-Datei angegeben sind</source>
        <translation>The time zone in which all times of this window, the timeline and the CSV file are given</translation>
    </message>
    <message>
        <source>Zeitpunkt (in der gewählten Zeitzone), für den die Phase angegeben wird</source>
        <translation>Moment (in the chosen time zone) the phase refers to</translation>
    </message>
    <message>
        <source>Systemzeit (%1)</source>
        <translation>System time (%1)</translation>
    </message>
    <message>
        <source>Geburtsort (%1)</source>
        <translation>Birthplace (%1)</translation>
    </message>
    <message>
        <source>Die Suche wurde abgebrochen. Letzter gesuchter Schritt: %1 (%2). Es fehlen die Transite nach diesem Schritt bis zum geplanten Ende am %3.</source>
        <translation>The search was cancelled. Last step searched: %1 (%2). The transits after this step up to the planned end on %3 are missing.</translation>
    </message>
    <message>
        <source>Auch von den gefundenen Transiten fehlen Zeiträume.</source>
        <translation>Periods of the transits found are missing as well.</translation>
    </message>
    <message>
        <source>offen (nach %1)</source>
        <translation>open (after %1)</translation>
    </message>
    <message>
        <source>Die Suche der Zeiträume ist fehlgeschlagen; es fehlen Zeiträume: %1</source>
        <translation>The search for periods failed; periods are missing: %1</translation>
    </message>
    <message>
        <source>Die Suche der Zeiträume ist fehlgeschlagen: %1</source>
        <translation>The search for periods failed: %1</translation>
    </message>
    <message>
        <source>Geburt: %1</source>
        <translation>Birth: %1</translation>
    </message>
</context>
<context>
    <name>zenta::TransitTimeline</name>
    <message>
        <source>Transit-Zeitleiste</source>
        <translation>Transit Timeline</translation>
    </message>
    <message>
        <source>Das Bild konnte nicht geschrieben werden.</source>
        <translation>The image could not be written.</translation>
    </message>
    <message>
        <source>Zeiten: %1</source>
        <translation>Times: %1</translation>
    </message>
    <message>
        <source>Ereignisse</source>
        <translation>Events</translation>
    </message>
</context>
<context>
    <name>zenta::WelcomePage</name>
    <message>
        <source>Willkommen bei Velmora</source>
        <translation>Welcome to Velmora</translation>
    </message>
    <message>
        <source>Velmora berechnet Geburtshoroskope (Radix), Synastrien und Transite. Noch ist kein Horoskop geöffnet. So fangen Sie an:</source>
        <translation>Velmora computes natal charts, synastries and transits. No chart is open yet. Here is how to start:</translation>
    </message>
    <message>
        <source>&amp;Person erfassen</source>
        <translation>Enter &amp;Person</translation>
    </message>
    <message>
        <source>Geburtsdaten eines Menschen eingeben, speichern und sein Horoskop berechnen.</source>
        <translation>Enter a person&apos;s birth data, store it and compute the chart.</translation>
    </message>
    <message>
        <source>Horoskop ö&amp;ffnen</source>
        <translation>&amp;Open Chart</translation>
    </message>
    <message>
        <source>Horoskoptyp und Häusersystem wählen und eine gespeicherte Person öffnen.</source>
        <translation>Choose the chart type and house system, and open a stored person.</translation>
    </message>
    <message>
        <source>&amp;Transite</source>
        <translation>&amp;Transits</translation>
    </message>
    <message>
        <source>Für eine gespeicherte Person die Transite eines Zeitraums suchen.</source>
        <translation>Search a period for the transits of a stored person.</translation>
    </message>
    <message>
        <source>Die Menüs oben enthalten dieselben Befehle; „Hilfe → Index“ erklärt alles Weitere.</source>
        <translation>The menus above hold the same commands; “Help → Index” explains everything else.</translation>
    </message>
</context>
</TS>
