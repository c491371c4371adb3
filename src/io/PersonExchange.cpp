#include "PersonExchange.h"

#include "PersonDB.h"
#include "TimeScale.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include <cmath>

namespace zenta {

namespace {

struct Text
{
    Q_DECLARE_TR_FUNCTIONS(PersonExchange)
};

// Windows-1252 in 0x80..0x9F; the five bytes it leaves undefined read as the
// C1 controls, as Latin-1 reads them.
constexpr char16_t CP1252_HIGH[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                      0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The person file's limit of a country code.
constexpr int MAX_COUNTRY_BYTES = 4;

void noteStored(ExchangeRecord &record, const QString &what, const QString &text, int maxBytes)
{
    const QString stored = QString::fromLatin1(text.toLatin1().left(maxBytes));
    if (stored == text)
        return;
    record.problems.append(Text::tr("%1 „%2“ wird als „%3“ gespeichert").arg(what, text, stored));
}

} // namespace

QString PersonExchange::decode(const QByteArray &bytes, QString *encoding)
{
    QByteArray body = bytes;
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(body);
    if (!utf8.hasError()) {
        if (encoding)
            *encoding = QStringLiteral("UTF-8");
        return text;
    }
    bool cp1252 = false;
    for (char c : std::as_const(body)) {
        const auto b = quint8(c);
        if (b >= 0x80 && b <= 0x9F) {
            cp1252 = true;
            break;
        }
    }
    text = QString::fromLatin1(body);
    if (cp1252) {
        for (QChar &c : text) {
            if (c.unicode() >= 0x80 && c.unicode() <= 0x9F)
                c = QChar(CP1252_HIGH[c.unicode() - 0x80]);
        }
    }
    if (encoding)
        *encoding = cp1252 ? QStringLiteral("Windows-1252") : QStringLiteral("ISO-8859-1");
    return text;
}

void PersonExchange::finish(ExchangeRecord &record)
{
    RadixFix &p = record.person;
    noteStored(record, Text::tr("Der Name"), p.name, PersonDB::MaxStringBytes);
    noteStored(record, Text::tr("Der Vorname"), p.vorname, PersonDB::MaxStringBytes);
    noteStored(record, Text::tr("Der Beruf"), p.beruf, PersonDB::MaxStringBytes);
    noteStored(record, Text::tr("Der Ort"), p.ort, PersonDB::MaxStringBytes);
    noteStored(record, Text::tr("Das Land"), p.land, MAX_COUNTRY_BYTES);
    if (!record.importable)
        return;
    const QString error = p.birthDataError();
    if (!error.isEmpty()) {
        record.problems.append(error);
        record.importable = false;
        return;
    }
    record.jd = TimeScale::julianDay(p);
}

bool PersonExchange::sameBirth(const RadixFix &a, const RadixFix &b)
{
    if (a.name.trimmed().compare(b.name.trimmed(), Qt::CaseInsensitive) != 0 ||
        a.vorname.trimmed().compare(b.vorname.trimmed(), Qt::CaseInsensitive) != 0)
        return false;
    // Half a minute either way: the same minute, whatever seconds a file
    // gave or dropped.
    return std::fabs(TimeScale::julianDay(a) - TimeScale::julianDay(b)) * 1440.0 < 0.5;
}

QString PersonExchange::kindName(const RadixFix &person)
{
    return person.kind == QLatin1String("event") ? QStringLiteral("event") : QStringLiteral("person");
}

} // namespace zenta
