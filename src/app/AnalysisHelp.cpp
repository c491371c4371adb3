#include "AnalysisHelp.h"

#include <QCoreApplication>

namespace zenta {

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(AnalysisHelp)
};

QString paragraph(const QString &title, const QString &body)
{
    return QStringLiteral("<p><b>%1</b><br>%2</p>").arg(title, body);
}

} // namespace

QString analysisHelpText()
{
    QString html = QStringLiteral("<h3>%1</h3>").arg(Text::tr("Auswertung des Horoskops"));
    html += paragraph(
        Text::tr("Figuren"),
        Text::tr("Die Liste &quot;Figuren&quot; zeigt die Aspektfiguren aus den Aspekten des Horoskops, mit den Orben "
                 "und Schaltern der Aspekt-Einstellungen: Großes Trigon (drei Körper, jeder im Trigon zu den beiden "
                 "anderen), T-Quadrat (zwei Körper in Opposition, beide im Quadrat zu einem dritten), Großes Kreuz "
                 "(zwei Oppositionen, jeder Körper im Quadrat zu beiden der anderen), Yod (zwei Körper im Sextil, "
                 "beide im Quincunx zu einem dritten), Drachen (ein Großes Trigon und ein vierter Körper in "
                 "Opposition zu einer Ecke und im Sextil zu den beiden anderen), Mystisches Rechteck (zwei "
                 "Oppositionen, deren Enden durch zwei Sextile und zwei Trigone verbunden sind) und Stellium (jede "
                 "größte Gruppe von mindestens drei Körpern, die alle untereinander in Konjunktion stehen). Eine "
                 "Figur, die in einer größeren anderen Art steckt, wird als deren Teil genannt. Ein Klick auf eine "
                 "Figur hebt ihre Körper und Linien in der Grafik hervor."));
    html += paragraph(
        Text::tr("Deklinationen"),
        Text::tr("Für jeden Körper ekliptikale Breite, Geschwindigkeit (Grad pro Tag) und Deklination. Zwei Körper "
                 "stehen parallel, wenn ihre Deklinationen innerhalb des Orbis gleich sind, kontraparallel, wenn sie "
                 "gleich groß mit entgegengesetztem Vorzeichen sind. Ein Körper steht außerhalb der Grenzen, wenn "
                 "seine Deklination dem Betrag nach größer ist als die Schiefe der Ekliptik dieses Zeitpunkts."));
    html += paragraph(
        Text::tr("Würden und Dispositoren"),
        Text::tr("Für Sonne bis Pluto die Würde nach dem Zeichen: Domizil (im eigenen Zeichen), Erhöhung, Exil "
                 "(im Zeichen gegenüber dem eigenen), Fall (gegenüber der Erhöhung) oder peregrin. Die Herrscher "
                 "sind modern (Pluto herrscht über Skorpion, Uranus über Wassermann, Neptun über Fische) oder "
                 "klassisch (Mars, Saturn und Jupiter), einstellbar. Der Dispositor eines Körpers ist der Herrscher "
                 "seines Zeichens; enden alle Ketten in einem Körper im eigenen Zeichen, ist er der Enddispositor. "
                 "Zwei Körper im Zeichen des jeweils anderen stehen in gegenseitiger Rezeption. Die Zeichnung unter "
                 "der Liste zeigt die Ketten als Pfeile zum Dispositor."));
    html += paragraph(
        Text::tr("Glückspunkt und Geistpunkt"),
        Text::tr("Ein Taghoroskop hat die Sonne über dem Horizont, auf der Seite des MC der Achse Aszendent – "
                 "Deszendent. Glückspunkt am Tag: Aszendent + Mond − Sonne, in der Nacht Aszendent + Sonne − Mond; "
                 "der Geistpunkt umgekehrt. Beide stehen mit Zeichen, Grad und Haus am Ende der Positionsliste."));
    html += paragraph(
        Text::tr("Fixsterne"),
        Text::tr("Die Sterne des Sternkatalogs der Ephemeriden, die heller als Größe 2,0 sind, dazu die fünfzehn "
                 "Behenischen Sterne, mit ihren Positionen zum Zeitpunkt des Horoskops. Ein Stern wird genannt, wenn "
                 "seine Länge innerhalb des Orbis (Voreinstellung 1°, höchstens 2°) bei einem Körper, dem "
                 "Aszendenten oder dem MC liegt."));
    html += paragraph(
        Text::tr("Einstellungen der Auswertung"),
        Text::tr("Unter &quot;Horoskop → Analyse…&quot; werden der Orbis der Parallelen und Kontraparallelen "
                 "(Voreinstellung 1°), der Orbis der Fixsterne (Voreinstellung 1°, höchstens 2°), die Herrscher von "
                 "Skorpion, Wassermann und Fische (modern oder klassisch) und der Mond ohne Kurs eingestellt: ob er "
                 "auch Aspekte zu Uranus, Neptun und Pluto zählt (Voreinstellung: ja). Die Werte stehen in der Datei "
                 "&quot;velmora-options.json&quot; des Daten-Verzeichnisses; offene Horoskope zeigen ihre Listen "
                 "sofort mit den neuen Werten."));
    html += paragraph(
        Text::tr("Auswertung und Aspektgitter im Ausdruck"),
        Text::tr(
            "Der Ausdruck (und velmora-cli print) trägt nach den Koordinaten die Auswertung und danach "
            "das Aspektgitter: das Dreieck eines Horoskops oder bei zwei Ringen das volle Gitter, in jedem Feld das "
            "Aspektsymbol in der Druckfarbe des Aspekts, darunter der Orb in Grad und Minuten und &quot;a&quot; "
            "(zunehmend) oder &quot;s&quot; (abnehmend)."));
    return html;
}

} // namespace zenta
