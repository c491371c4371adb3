#include "PlaceRanking.h"

namespace zenta {

namespace PlaceRanking {

namespace {

// Letters with no decomposition to a base letter, written as a user without
// the letter on the keyboard types them.
const char *plainSpelling(char16_t c)
{
    switch (c) {
    case u'ß': return "ss";
    case u'æ': return "ae";
    case u'ø': return "o";
    case u'œ': return "oe";
    case u'ł': return "l";
    case u'đ':
    case u'ð': return "d";
    case u'þ': return "th";
    case u'ı': return "i";
    case u'ħ': return "h";
    case u'ŧ': return "t";
    case u'ŀ': return "l";
    case u'ŋ': return "ng";
    case u'ə': return "a";
    default: return nullptr;
    }
}

// The base letter of a letter with accents: the first character of its
// canonical decomposition, followed down (ộ -> ọ -> o).
QChar baseLetter(QChar c)
{
    while (c.decompositionTag() == QChar::Canonical) {
        const QString d = c.decomposition();
        if (d.isEmpty() || d.at(0) == c)
            break;
        c = d.at(0);
    }
    return c;
}

void appendFolded(QString &out, QChar c, bool &blank)
{
    const char16_t u = c.unicode();
    if (u == u'-' || c.isSpace()) {
        blank = true;
        return;
    }
    if (c.category() == QChar::Mark_NonSpacing)
        return;
    if (blank && !out.isEmpty())
        out.append(QLatin1Char(' '));
    blank = false;
    if (u < 0x80) {
        out.append(c);
    } else if (const char *plain = plainSpelling(u)) {
        out.append(QLatin1String(plain));
    } else {
        out.append(baseLetter(c));
    }
}

} // namespace

QString fold(const QString &name)
{
    const QString lower = name.toLower();
    QString out;
    out.reserve(lower.size());
    bool blank = false;
    for (const QChar c : lower)
        appendFolded(out, c, blank);
    return out;
}

QStringList keys(const QString &name)
{
    QStringList out;
    const QString folded = fold(name);
    if (folded.isEmpty())
        return out;
    out.append(folded);
    // German spelling without umlauts: Muenchen, Zuerich, Koeln.
    QString lower = name.toLower();
    if (lower.contains(u'ä') || lower.contains(u'ö') || lower.contains(u'ü')) {
        lower.replace(u'ä', QLatin1String("ae")).replace(u'ö', QLatin1String("oe")).replace(u'ü', QLatin1String("ue"));
        const QString german = fold(lower);
        if (german != folded)
            out.append(german);
    }
    return out;
}

Match match(const QString &folded, const QStringList &nameKeys, const QStringList &otherKeys)
{
    if (folded.isEmpty())
        return Match::None;
    Match best = Match::None;
    for (const QString &key : nameKeys) {
        if (key == folded)
            return Match::Exact;
        if (key.startsWith(folded))
            best = Match::NamePrefix;
    }
    for (const QString &key : otherKeys) {
        if (key == folded)
            return Match::Exact;
        if (best == Match::None && key.startsWith(folded))
            best = Match::OtherNamePrefix;
    }
    return best;
}

} // namespace PlaceRanking

} // namespace zenta
