// The built-in user guide of "Hilfe → Index": sections of short
// paragraphs, each piece translated on its own so that a translator sees one
// heading or one paragraph at a time.
#include "MainWindow.h"

#include "AnalysisHelp.h"
#include "ChartTechniques.h"
#include "Names.h"

namespace zenta {

namespace {

QString heading(const QString &text)
{
    return QStringLiteral("<h3>%1</h3>").arg(text);
}

QString paragraph(const QString &title, const QString &body)
{
    return QStringLiteral("<p><b>%1</b><br>%2</p>").arg(title, body);
}

} // namespace

QString MainWindow::helpText()
{
    QString html;

    html += heading(Names::chartType(HoroRadix));
    html += paragraph(tr("1. Person erfassen"),
                      tr("Über &quot;Erfassen → Person erfassen&quot; öffnet sich der Personendialog. Dort Vor- und "
                         "Nachname, Geburtsdatum, Geburtszeit und Geburtsort eintragen. Ist der Ort bereits "
                         "gespeichert, übernimmt &quot;Suchen…&quot; neben dem Ort Koordinaten und Zeitzone."));
    html += paragraph(tr("2. Horoskoptyp / Häusersystem"),
                      tr("Unter &quot;Horoskop → Horoskoptyp&quot; den Typ &quot;Radix&quot; und das gewünschte "
                         "Häusersystem auswählen, zum Beispiel Placidus oder Koch."));
    html += paragraph(
        tr("Häusersysteme"),
        tr("&quot;%1&quot; zählt gleich große Häuser von 30° vom MC aus: die Spitze des 10. Hauses "
           "ist das MC, der Aszendent liegt meist nicht auf einer Spitze. &quot;%2&quot; ist das "
           "Neo-Porphyry-System (Pullens sinusförmiges Delta): Aszendent und MC bleiben auf den "
           "Spitzen 1 und 10, die Quadranten werden aber nicht wie bei &quot;%3&quot; gedrittelt, "
           "sondern stetig zwischen kleinen und großen Quadranten ausgeglichen. &quot;%4&quot; ist "
           "das System der Achsendrehung (axial rotation).")
            .arg(Names::houseSystem(3), Names::houseSystem(10), Names::houseSystem(9), Names::houseSystem(7)));
    html += paragraph(tr("3. Berechnung und Anzeige"),
                      tr("Mit &quot;Berechnen&quot; im Personendialog wird das Horoskop gerechnet; gelingt die "
                         "Berechnung, öffnet sich ein neuer Reiter mit der Grafik. Die Schaltflächen "
                         "&quot;Daten&quot;, &quot;Positionen&quot; und &quot;Aspekte&quot; rechts daneben wechseln "
                         "die angezeigte Liste."));
    html += paragraph(
        tr("Stil des Rades"),
        tr("Unter &quot;Horoskop → Farben&quot; wählt &quot;Stil&quot; das Aussehen des Rades: &quot;Modern&quot; "
           "(Voreinstellung neuer Installationen) zeigt jeden Körper in einer Spalte aus Symbol, Grad, Zeichen, "
           "Minute und &quot;R&quot; bei Rückläufigkeit, abseits der Achsen, mit Gradskala und den Graden von AC, IC, "
           "DC und MC am Rand; &quot;Klassisch&quot; und &quot;Hoher Kontrast&quot; bleiben wählbar. Bei Synastrie, "
           "Transit, Progression und Solarbogen steht das zweite Horoskop auf einem eigenen Ring außen; die Liste "
           "&quot;Positionen&quot; nennt dann, in welchem Haus des anderen Horoskops jeder Körper steht. Exportierte "
           "Grafiken tragen oben Name, Zeitpunkt, Ort und Häusersystem."));
    html += paragraph(
        tr("Drucken"),
        tr("&quot;Datei → Drucken...&quot; druckt auf Seite 1 den Kopf (Horoskoptyp oder Technik, Name, "
           "Geburtszeitpunkt mit Zone, Sommerzeit und UT, Ort mit Koordinaten, Häusersystem und Tierkreis) und das "
           "Rad des Reiters über die ganze Breite der Seite, bei Synastrie, Transit, Progression und Solarbogen mit "
           "dem zweiten Ring. Die nächste Seite zeigt die Positionen wie die Liste &quot;Positionen&quot; (Symbol, "
           "Position, Zeichen, Haus und &quot;R&quot;), die Häuserspitzen und die Aspekt-Tabelle; danach folgen "
           "die Koordinaten, die Analyse und das Aspektgitter."));

    html += heading(Names::chartType(HoroSynastrie));
    html += paragraph(tr("1. Horoskoptyp wählen"),
                      tr("Unter &quot;Horoskop → Horoskoptyp&quot; den Typ &quot;Synastrie&quot; einstellen."));
    html += paragraph(tr("2. Person 1"),
                      tr("Die erste Person neu eingeben oder aus der Datenbank laden und berechnen lassen."));
    html += paragraph(tr("3. Person 2"),
                      tr("Nach dem Personendialog im Fenster &quot;Person 2 auswählen&quot; die zweite Person "
                         "bestimmen. Die Aspekte zwischen beiden Horoskopen werden danach von selbst berechnet."));
    html += paragraph(tr("4. Anzeige"),
                      tr("Der neue Reiter zeigt die Planeten der ersten Person innen und die der zweiten Person "
                         "außen. Die Aspektliste enthält die Aspekte des Horoskops und die Synastrie-Aspekte. Ein "
                         "Klick auf die Personenzeile der Liste (&quot;-Person 1-&quot; / &quot;-Person 2-&quot;) "
                         "wechselt zwischen den Positionen der beiden Personen."));

    html += heading(Names::chartType(HoroTransit));
    html += paragraph(tr("1. Horoskoptyp wählen"),
                      tr("Unter &quot;Horoskop → Horoskoptyp&quot; den Typ &quot;Transit&quot; wählen und danach "
                         "die Person, deren Radix den Transiten zugrunde liegt."));
    html += paragraph(tr("2. Transit-Dialog"), tr("Im Transitdialog Start-/Enddatum bzw. Suchzeitraum einstellen."));
    html += paragraph(tr("3. Transit-Auswahl (Matrix)"),
                      tr("In den Zeilen der Matrix stehen die Transitplaneten, in den Spalten die Radixplaneten "
                         "mit den Asteroiden und danach die zwölf Häuser (ASC, H02 … MC, H12); ist das Fenster zu "
                         "schmal, lässt sich die Matrix verschieben. Ein Häkchen bedeutet, dass die Ergebnisse für "
                         "dieses Paar angezeigt werden. Mit den Kästchen am Rand lassen sich ganze Zeilen und "
                         "Spalten ein- und ausschalten; &quot;Alle&quot;, &quot;Keine&quot;, &quot;Planeten&quot;, "
                         "&quot;Häuser&quot; und &quot;Aster.&quot; wählen ganze Gruppen und zeigen die gewählten "
                         "Spalten."));
    html += paragraph(tr("4. Ergebnisliste und Grafik"),
                      tr("Nach der Suche erscheint die Liste der gefundenen Transite. &quot;Grafik&quot; öffnet "
                         "zu einem Eintrag ein Transithoroskop: innen die Radixplaneten, außen die Transitplaneten, "
                         "gezeichnet werden nur die in der Matrix erlaubten Aspekte. Ein Klick auf die "
                         "Listenüberschriften (etwa &quot;-Radix Aspekte-&quot;) wechselt zwischen den Radix- und "
                         "den Transitaspekten."));
    html += paragraph(tr("5. Zeiten"),
                      tr("Alle Zeiten des Ergebnisses (Tabelle, Liste, Zeitleiste, CSV-Datei und das Horoskop eines "
                         "Schritts) stehen in der Zeitzone, die oben unter &quot;Zeiten in:&quot; gewählt ist: "
                         "zunächst die Zeitzone des Rechners mit Sommerzeit, wahlweise die des Geburtsortes oder "
                         "eine beliebige andere. Die Spaltenköpfe und die Zeitleiste nennen die Zone. Beginn und "
                         "Ende der Suche werden in der Zeitzone des Rechners eingegeben; der Transit-Dialog nennt sie "
                         "neben den Feldern."));

    html += heading(Names::technique(int(Technique::Progression)));
    html += paragraph(tr("Ein Tag für ein Jahr"),
                      tr("Unter &quot;Horoskop → Horoskoptyp&quot; den Typ &quot;Sekundärprogression&quot; und ein "
                         "Zieldatum wählen, danach die Person. Die Planeten stehen so, wie sie so viele Tage nach der "
                         "Geburt standen, wie bis zum Zieldatum Jahre vergehen (ein Jahr = 365,242199 Tage). "
                         "Aszendent, MC und Häuser rücken um den Sonnenbogen in Rektaszension vor. Der Reiter zeigt "
                         "das Radix innen und die Progression außen mit den Aspekten zwischen beiden Ringen; dafür "
                         "gelten die Transit-Orben aus &quot;Horoskop → Orben…&quot;. Die Zeitleiste unter der Liste "
                         "verschiebt das Zieldatum."));

    html += heading(Names::technique(int(Technique::SolarArc)));
    html += paragraph(tr("Alles rückt um den Sonnenbogen"),
                      tr("Alle Planeten und Häuserspitzen des Radix rücken um denselben Bogen vor: den Abstand der "
                         "progressiven Sonne (wie bei der Sekundärprogression) von der Radix-Sonne. Anzeige mit zwei "
                         "Ringen und Transit-Orben wie bei der Progression; die Zeitleiste verschiebt das Zieldatum."));

    html += heading(Names::technique(int(Technique::SolarReturn)));
    html += paragraph(tr("Sonnenwiederkehr"),
                      tr("Das Horoskop für den Augenblick im gewählten Jahr, in dem die Sonne wieder genau auf ihrer "
                         "Geburtslänge steht, auf eine Sekunde genau. Gerechnet wird die Wiederkehr, die dem "
                         "Geburtstag dieses Jahres am nächsten liegt; bei einer Geburt Ende Dezember kann sie schon "
                         "am 1. Januar des Folgejahres liegen. Es gilt für den Geburtsort oder für einen im Dialog "
                         "eingetragenen anderen Ort (Länge, Breite, Zeitzone). Die Zeitleiste wechselt das Jahr."));

    html += heading(Names::technique(int(Technique::LunarReturn)));
    html += paragraph(tr("Mondwiederkehr"),
                      tr("Das Horoskop für den ersten Augenblick nach dem gewählten Datum, in dem der Mond wieder auf "
                         "seiner Geburtslänge steht (etwa alle 27 Tage), auf eine Sekunde genau, am Geburtsort oder "
                         "an einem anderen Ort. Die Zeitleiste verschiebt das Datum, ab dem gesucht wird."));

    html += heading(Names::technique(int(Technique::Composite)));
    html += paragraph(tr("Die Mitte zweier Horoskope"),
                      tr("Nach der ersten Person im Fenster &quot;Person 2 auswählen&quot; die zweite bestimmen. Jeder "
                         "Planet steht in der Mitte seiner beiden Radix-Positionen, auf dem kürzeren Bogen; die "
                         "Häuser folgen aus der Mitte der beiden RAMC bei mittlerer Breite und mittlerer Schiefe der "
                         "Ekliptik. Stehen sich zwei Positionen genau gegenüber, gilt die Mitte, die von der Position "
                         "der ersten Person aus 90° weiter im Tierkreis liegt. Ein Composit hat keinen Zeitpunkt, "
                         "daher ruht die Zeitleiste."));

    html += heading(Names::technique(int(Technique::Davison)));
    html += paragraph(tr("Mitte in Zeit und Raum"),
                      tr("Das Horoskop für die Mitte der beiden Geburtszeitpunkte (Weltzeit) an dem Ort mit der "
                         "mittleren geographischen Breite und Länge beider Geburtsorte; die Länge wird auf dem "
                         "kürzeren Bogen gemittelt, auch über die Datumsgrenze hinweg. Die Zeit wird als Weltzeit "
                         "angezeigt; die Zeitleiste ruht."));

    html += heading(Names::technique(int(Technique::Relocation)));
    html += paragraph(tr("Das Geburtshoroskop an einem anderen Ort"),
                      tr("Derselbe Geburtsaugenblick (dieselbe Weltzeit), gerechnet für einen anderen Ort: die "
                         "Planeten bleiben, Häuser, Achsen und die Aspekte zu den Häuserspitzen gelten für den neuen "
                         "Ort. Den Ort im Dialog &quot;Horoskoptyp&quot; über &quot;Suchen…&quot; wählen; Titel, "
                         "Liste und Ausdruck nennen ihn."));
    html += heading(tr("Astro-Karte"));
    html += paragraph(tr("Wo jeder Planet aufgeht, untergeht und kulminiert"),
                      tr("&quot;Horoskop → Astro-Karte…&quot; zeigt für das Horoskop des aktuellen Reiters eine "
                         "Weltkarte mit vier Linien je Körper (Sonne bis Pluto, wahrer Mondknoten, Chiron): MC und IC "
                         "sind die Meridiane, auf denen der Körper im Geburtsaugenblick kulminiert oder "
                         "unterkulminiert, ASC und DSC die Kurven, auf denen er gerade aufgeht oder untergeht. "
                         "Aufgehend und kulminierend durchgezogen, untergehend und unterkulminierend gestrichelt. "
                         "Nahe den Polen, wo ein Körper nicht mehr auf- oder untergeht, enden ASC und DSC und treffen "
                         "sich."));
    html += paragraph(tr("Zodiakal oder in mundo"),
                      tr("Ohne Haken bei &quot;In mundo&quot; gilt der Punkt der Ekliptik mit der Länge des Körpers "
                         "(Breite 0); mit Haken die Rektaszension und Deklination des Körpers selbst, mit seiner "
                         "Breite."));
    html +=
        paragraph(tr("Bedienung"),
                  tr("Mausrad vergrößert, Ziehen verschiebt. Unter der Karte stehen für den Punkt unter der Maus die "
                     "Koordinaten, der nächste Ort und die Linien im Umkreis von 300 km. Ein Klick öffnet das "
                     "Relocation-Horoskop "
                     "für diesen Punkt (für einen Ort in der Nähe mit dessen Namen und Zeitzone). Die Liste "
                     "&quot;Orte an Linien&quot; nennt die Orte mit mehr als 100.000 Einwohnern bis zum gewählten "
                     "Abstand; ein Doppelklick öffnet deren Relocation-Horoskop. Die Karte lässt sich als PNG, "
                     "SVG oder PDF exportieren und drucken. Kartendaten: Natural Earth (gemeinfrei)."));
    html += heading(tr("Astrologischer Kalender"));
    html += paragraph(
        tr("Der Monat auf einen Blick"),
        tr("&quot;Horoskop → Astrologischer Kalender…&quot; öffnet für die Person des aktuellen Reiters einen "
           "Monat als Raster: an jedem Tag die Ereignisse des Himmels (Zeichenwechsel, Stillstände, Mondphasen, "
           "Finsternisse, Mond ohne Kurs, Solar- und Lunar-Return) und die exakten Transite zum "
           "Geburtshoroskop in Symbolen. Rechts stehen die Einträge des gewählten Tages mit Uhrzeit und Text; ein "
           "Klick auf einen Eintrag öffnet das Transit-Horoskop genau dieses Augenblicks. Die Pfeile blättern "
           "durch die Monate, &quot;Heute&quot; springt zum heutigen Tag; &quot;Arten&quot; und "
           "&quot;Körper&quot; blenden Arten und Körper aus. Die Zeiten gelten in der Zeitzone des Systems; "
           "alle Transit-Zeiträume werden unabhängig von einer Schrittweite gefunden."));
    html += paragraph(
        tr("Drucken und iCalendar"),
        tr("&quot;Drucken…&quot; (oder &quot;Datei → Drucken&quot;) druckt den Monat auf eine Seite im "
           "Querformat. &quot;iCalendar…&quot; speichert den Monat als .ics-Datei für Kalenderprogramme: ein "
           "Termin je Ereignis und je exaktem Transit, dazu jeder Transit-Zeitraum von Beginn bis Ende, oder "
           "ganztägig, wenn in velmora-options.json &quot;calendarPeriodsAllDay&quot; eingeschaltet ist. Die "
           "Zeiten stehen in UTC; jeder Termin behält bei einem erneuten Export seine Kennung, so dass ein "
           "Kalenderprogramm ihn aktualisiert statt ihn zu verdoppeln. Die Zeitleiste des Transit-Ergebnisses "
           "zeigt dieselben Ereignisse des Himmels als Marken."));
    html += heading(Names::technique(int(Technique::Harmonic)));
    html += paragraph(tr("Jede Länge mal N"),
                      tr("Die Harmonische N (1 bis 180, im Dialog &quot;Horoskoptyp&quot; einzutragen) stellt jeden "
                         "Planeten, den Aszendenten und das MC auf das N-fache seiner Länge, auf den Kreis "
                         "zurückgeführt. Die Aspekte werden mit den Radix-Orben neu berechnet; die Häuser sind "
                         "gleich große Häuser ab dem harmonischen Aszendenten. Der Titel nennt N."));

    html += heading(tr("Tierkreis und Halbsummen"));
    html += paragraph(tr("Siderischer Tierkreis"),
                      tr("Unter &quot;Horoskop → Tierkreis und Halbsummen…&quot; wird zwischen dem tropischen und "
                         "dem siderischen Tierkreis gewählt, dieser mit seinem Ayanamsa (Fagan-Bradley, Lahiri, "
                         "Raman, Krishnamurti, True Citra und alle weiteren der Ephemeriden-Bibliothek). Er gilt für "
                         "Planeten, Häuserspitzen, Aszendent und MC jedes danach berechneten Horoskops, jeder "
                         "Technik und jeder Transitsuche. Titel, Datenliste und Ausdruck eines siderischen Horoskops "
                         "nennen das Ayanamsa mit seinem Wert zum Zeitpunkt des Horoskops; bereits offene Horoskope "
                         "behalten ihren Tierkreis."));
    html += paragraph(tr("Halbsummen und Transneptuner"),
                      tr("Ebenda werden die Größe der Scheibe (90°, 45°, 22,5° oder 360°), der Orbis der "
                         "Halbsummenbäume (Vorgabe 1,5°) und die acht Transneptuner (Cupido bis Poseidon) "
                         "eingestellt. Die Transneptuner werden nie in die Personen- oder Einstellungsdateien "
                         "geschrieben. velmora-cli gibt Halbsummen und Bäume mit --midpoints aus."));
    html += paragraph(tr("Die Scheibe"),
                      tr("Der Schalter &quot;Rad / Scheibe&quot; über der Liste eines Horoskop-Reiters zeigt statt "
                         "des Rades die Halbsummen-Scheibe: jeder Punkt steht an seiner Länge modulo der Scheibengröße "
                         "rund um den ganzen Kreis, 0° oben und gegen den Uhrzeigersinn zählend; auf der 90°-Scheibe "
                         "sind die kardinalen, fixen und beweglichen Drittel getönt. Die Größe wird neben der "
                         "Scheibe gewählt. Den Zeiger dreht ein Klick oder Ziehen am Rand, die Pfeiltasten links "
                         "und rechts um 1° und mit Umschalt um 0,1°; die Liste daneben nennt jeden Punkt und jede "
                         "Halbsumme auf seiner Achse innerhalb des Orbis. Ein Klick auf einen Punkt stellt den "
                         "Zeiger darauf und zeigt seinen Halbsummenbaum. Bei Synastrie, Transit, Progression und "
                         "Solarbogen stehen die Punkte des zweiten Horoskops auf einem äußeren Ring. "
                         "&quot;Grafik exportieren&quot; und &quot;Drucken&quot; nehmen die Scheibe, solange sie "
                         "gezeigt wird (der Ausdruck als vierte Seite mit allen Halbsummenbäumen); velmora-cli "
                         "zeichnet sie mit wheel --dial."));

    html += heading(tr("Einstellungen, Orben, Farben, Aspekte"));
    html += paragraph(tr("Aspekt-Einstellungen"),
                      tr("Unter &quot;Horoskop → Aspekte…&quot; werden die Aspektarten (Konjunktion, Sextil, "
                         "Quadrat, Trigon, Opposition, Halbsextil, Quincunx), die Gradeinteilung der Grafik (3er/9er) "
                         "und die Objekte, zu denen Aspekte gebildet werden (Planeten, Asteroiden, Häuser), ein- und "
                         "ausgeschaltet."));
    html += paragraph(tr("Orben"),
                      tr("Unter &quot;Horoskop → Orben&quot; stehen die erlaubten Orben für Aspekte zwischen "
                         "Planeten in Tabellen, getrennt nach Radix, Transit und Synastrie. &quot;Standard&quot; "
                         "setzt die Werte der Tabelle auf die Vorgabe zurück."));
    html += paragraph(
        tr("Kleine Aspekte"),
        tr("Halbquadrat (45°), Anderthalbquadrat (135°), Quintil (72°) und Biquintil (144°) sind zuschaltbar, "
           "jedes mit einem eigenen Orb für alle Horoskoptypen (Vorgabe 1,5°, 1,5°, 1° und 1°), unten im Dialog "
           "&quot;Horoskop → Orben&quot;. Ausgeschaltet werden sie nicht gesucht. Eingeschaltet erscheinen sie "
           "überall, wo die übrigen Aspekte erscheinen: in der Aspektliste, im Aspektgitter, in der Grafik "
           "(gestrichelt), in der Transitsuche und ihren Zeiträumen. Liegt ein Abstand zugleich im Orb eines der "
           "sieben übrigen Aspekte, gilt dieser."));
    html += paragraph(
        tr("Aspektgitter"),
        tr("Die Schaltfläche &quot;Aspektgitter&quot; im Horoskop-Reiter zeigt statt der Liste das Dreieck aller "
           "Himmelskörper, des Aszendenten und des MC gegeneinander: in jedem Feld das Aspektsymbol in der Farbe "
           "des Aspekts, darunter der Orb (der Abstand vom genauen Winkel) in Grad und Minuten und &quot;a&quot; "
           "für einen zunehmenden (applikativen) oder &quot;s&quot; für einen abnehmenden (separativen) Aspekt. "
           "Bei einer Synastrie, einem Transit und den Horoskopen mit zwei Ringen zeigt es das volle Gitter: die "
           "Körper des zweiten Horoskops in den Zeilen, die des ersten in den Spalten. Ein Klick auf ein Feld "
           "hebt das Paar in der Grafik hervor."));
    html +=
        paragraph(tr("Farben"), tr("Unter &quot;Horoskop → Farben&quot; lassen sich die Farben der Planeten und der "
                                   "Aspektlinien anpassen."));

    html += heading(tr("Personen und Orte erfassen"));
    html += paragraph(tr("Personen"),
                      tr("&quot;Erfassen → Person erfassen&quot; öffnet den Personendialog für Namen, Geburtsdaten, "
                         "Ort und Zeitzone. &quot;Suchen…&quot; neben dem Vornamen holt eine gespeicherte Person aus "
                         "der Datenbank in das Formular."));
    html += paragraph(tr("Orte"),
                      tr("Im Personendialog wählt &quot;Suchen…&quot; neben dem Ort einen Ort aus der Ortsliste; "
                         "neue Orte werden unter &quot;Erfassen → Ort erfassen&quot; eingetragen. Gibt es den Namen "
                         "schon, zeigt ein Dialog den vorhandenen Eintrag, der übernommen werden kann."));

    html += heading(tr("Mausaktionen in der Grafik"));
    html += paragraph(tr("Linksklick auf Planet"),
                      tr("Wählt den Planeten aus, hebt ihn in der Grafik hervor und markiert seine Zeile in der "
                         "Positionsliste."));
    html += paragraph(tr("Linksklick auf Hauslinie"), tr("Wählt das Haus aus und hebt seine Linie hervor."));
    html += paragraph(tr("Linksklick auf Aspektlinie"),
                      tr("Wählt den Aspekt aus, hebt die Linie hervor und markiert ihn in der Aspektliste."));
    html += paragraph(tr("Linksklick in freien Bereich"),
                      tr("Schaltet den Aspekt-Kreis ein bzw. aus, eine Hilfe zum Ablesen von Winkeln."));
    html += paragraph(tr("Rechtsklick auf Planet/Haus/Aspekt"), tr("Wirkt wie der Linksklick."));
    html += paragraph(tr("Rechtsklick in freien Bereich"),
                      tr("Schaltet die Vergrößerung ein bzw. aus, mit dem angeklickten Punkt als Mitte."));
    html += paragraph(tr("Doppelklick"), tr("Schaltet ebenfalls den Aspekt-Kreis ein bzw. aus."));
    html += analysisHelpText();

    html += heading(tr("Geburtsdaten austauschen"));
    html += paragraph(tr("Quelle, Bewertung und Notizen"),
                      tr("&quot;Quelle, Notizen…&quot; im Personendialog nimmt auf, was die Personendatei nicht "
                         "fasst: ob Person oder Ereignis, woher die Geburtszeit stammt, ihre Rodden-Bewertung (AA, "
                         "A, B, C, DD, X, XX) und Notizen. Velmora legt sie in der Datei zentanam.ext neben der "
                         "Personendatei ab; die Personenliste zeigt die Bewertung in eckigen Klammern."));
    html += paragraph(
        tr("Importieren und Exportieren"),
        tr("&quot;Datei → Importieren…&quot; liest eine AAF-, CSV- oder JSON-Datei (oder eine Datei, die auf das "
           "Hauptfenster gezogen wird) in eine Vorschau: Jeder Datensatz steht dort mit seinem Status, "
           "&quot;neu&quot;, "
           "&quot;doppelt&quot; (gleicher Name und Geburtszeitpunkt wie eine gespeicherte Person) oder &quot;nicht "
           "importierbar&quot;, und mit seinen Hinweisen. Unter &quot;Doppelte&quot; wird gewählt, ob solche "
           "Datensätze übersprungen werden, die gespeicherte Person ersetzen oder zusätzlich gespeichert werden. "
           "&quot;Importieren&quot; nimmt die Datensätze auf, ein Fortschrittsbalken zeigt den Stand, danach nennt "
           "eine Zusammenfassung, was geschah. &quot;Datei → Exportieren…&quot; schreibt alle Personen oder die in "
           "der Liste ausgewählten als AAF, CSV oder JSON."));
    html += paragraph(tr("AAF, CSV und JSON"),
                      tr("&quot;velmora-cli persons import DATEI&quot; liest Geburtsdaten im Austauschformat AAF, "
                         "als CSV mit Kopfzeile oder als JSON; Probleme einzelner Datensätze (etwa Namen, die die "
                         "Personendatei nicht fassen kann) werden gemeldet. Eine Person mit gleichem Namen und "
                         "Geburtszeitpunkt wie eine gespeicherte wird übersprungen, ersetzt oder zusätzlich "
                         "gespeichert (--duplicates skip|replace|keep). &quot;velmora-cli persons export&quot; "
                         "schreibt die Personen in denselben Formaten."));
    html += paragraph(tr("Viele Horoskope auf einmal"),
                      tr("&quot;velmora-cli chart --batch DATEI&quot; rechnet für jeden Datensatz einer AAF-, CSV- "
                         "oder JSON-Lines-Datei ein Horoskop und gibt es als eine JSON-Zeile aus, in der Reihenfolge "
                         "der Datei und auf allen Prozessorkernen (--threads N)."));

    return html;
}

} // namespace zenta
