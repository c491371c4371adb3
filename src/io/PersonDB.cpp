#include "PersonDB.h"

#include "AtomicFile.h"
#include "DataFileLock.h"
#include "IoLogging.h"
#include "LegacyCodec.h"
#include "PersonExtras.h"
#include "Radix.h"
#include "RecordMerge.h"
#include "SafeFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <cstring>

namespace zenta {

namespace {

const char *const NAME_FILE = "zentanam.dat";

// The texts of this file share one translation context, for Text::tr() in free
// functions and in classes that are no QObject alike.
struct Text
{
    Q_DECLARE_TR_FUNCTIONS(PersonDB)
};

// A string as it is stored: Latin-1 ("?" for characters Latin-1 cannot hold)
// and at most 99 bytes. The reader leaves longer strings empty and a record
// whose strings add up to more than 1000 bytes is not found at all, so the
// string is cut at 99 bytes; four such strings stay far below 1000.
QByteArray storedString(const QString &text)
{
    return text.toLatin1().left(PersonDB::MaxStringBytes);
}

// While the scan resynchronises after an implausible head it accepts only a
// head that a person dialog could have produced: active flag 0 or 1, zero
// reserved bytes and a real day and month. Text never holds zero bytes and
// the zero-filled middle of a damaged head has no date, so neither the strings
// nor the head of a damaged record turn into phantom persons.
bool looksWritten(const char *head, const RadixFixLegacy &h)
{
    const auto flag = quint8(head[0]);
    if (flag > 1)
        return false;
    for (int at : {5, 6, 11, 12, 17, 18}) {
        if (head[at] != 0)
            return false;
    }
    return h.tag >= 1 && h.tag <= 31 && h.monat >= 1 && h.monat <= 12;
}

// Length of the strings of a head that could be a record at p (the scan's
// plausibility test and the written-head test), or -1.
qsizetype recordAt(const char *d, qsizetype size, qsizetype p)
{
    if (p < 0 || p + RadixFixLegacy::Size > size)
        return -1;
    const RadixFixLegacy head = LegacyCodec::readPersonHead(d + p);
    if (head.lenName < 0 || head.lenVorname < 0 || head.lenBeruf < 0 || head.lenOrt < 0)
        return -1;
    const qsizetype s = qsizetype(head.lenName) + head.lenVorname + head.lenBeruf + head.lenOrt;
    if (s > PersonDB::MaxRecordStringBytes || p + RadixFixLegacy::Size + s > size || !looksWritten(d + p, head))
        return -1;
    return s;
}

// Whether the record after a candidate at p continues the file: the file ends
// there (or only a piece shorter than a head is left), or a plausible head
// follows.
bool followedWell(const char *d, qsizetype size, qsizetype p, qsizetype s)
{
    const qsizetype next = p + RadixFixLegacy::Size + s;
    return next + RadixFixLegacy::Size > size || recordAt(d, size, next) >= 0;
}

// Whether the record at p ends exactly where the file ends or where a head
// that looks written begins: a stricter test than followedWell, for heads
// that carry no other sign of having been written.
bool endsAtRecord(const char *d, qsizetype size, qsizetype p, qsizetype s)
{
    const qsizetype next = p + RadixFixLegacy::Size + s;
    return next == size || recordAt(d, size, next) >= 0;
}

// A head found inside damaged bytes may be a chance pattern whose 73 bytes
// (or strings) run into the head of the real record after it; taking it would
// lose that record. It is refused when it is not followed well and a plausible
// record that is followed well starts within its extent.
bool swallowsLaterRecord(const char *d, qsizetype size, qsizetype p, qsizetype s)
{
    if (followedWell(d, size, p, s))
        return false;
    const qsizetype end = p + RadixFixLegacy::Size + s;
    for (qsizetype q = p + 1; q < end; ++q) {
        const qsizetype t = recordAt(d, size, q);
        if (t >= 0 && followedWell(d, size, q, t))
            return true;
    }
    return false;
}

// The record as save() stores it at position index, and in *back as the next
// load reads it.
QByteArray storedRecord(const RadixFix &person, qint32 index, RadixFix *back)
{
    const QByteArray name = storedString(person.name);
    const QByteArray vorname = storedString(person.vorname);
    const QByteArray beruf = storedString(person.beruf);
    const QByteArray ort = storedString(person.ort);

    RadixFix copy = person;
    copy.index = index;
    copy.name = QString::fromLatin1(name);
    copy.vorname = QString::fromLatin1(vorname);
    copy.beruf = QString::fromLatin1(beruf);
    copy.ort = QString::fromLatin1(ort);
    const RadixFixLegacy head = copy.toLegacy();
    copy.land = RadixFix::fromLegacy(head).land;

    QByteArray out;
    LegacyCodec::appendPersonHead(out, head);
    out.append(name);
    out.append(vorname);
    out.append(beruf);
    out.append(ort);
    if (back)
        *back = copy;
    return out;
}

// Surname, first name and birth date: how the person file tells persons
// apart (a second record of one identity updates the first).
bool sameIdentity(const RadixFix &a, const RadixFix &b)
{
    return a.name == b.name && a.vorname == b.vorname && a.tag == b.tag && a.monat == b.monat && a.jahr == b.jahr;
}

size_t identityHash(const RadixFix &p)
{
    return qHashMulti(0, p.name, p.vorname, p.tag, p.monat, p.jahr);
}

// What a person is stored as, without the position, its companion line
// included: equal keys, equal persons.
QByteArray recordKey(const RadixFix &person)
{
    QByteArray key = storedRecord(person, 0, nullptr);
    if (PersonExtras::hasExtras(person))
        key += PersonExtras::line(person);
    return key;
}

} // namespace

PersonDB::PersonDB()
{
    // The logging category must outlive this instance: the destructor may save
    // and log after main() has returned.
    lcIo();
}

// No save here: the instance is destroyed after main() has returned, where
// nobody could see a failure. The program saves at explicit points (after each
// edit, and when it quits) and reports there.
PersonDB::~PersonDB() = default;

QString PersonDB::getNameFilePath() const
{
    return m_dataPath + QLatin1Char('/') + QLatin1String(NAME_FILE);
}

void PersonDB::clearList()
{
    m_persons.clear();
    m_keys.clear();
    m_byIdentity.clear();
    m_nameOrderValid = false;
}

PersonDB::SortKey PersonDB::keyOf(const RadixFix &person)
{
    SortKey key;
    key.name = LegacyCodec::lower(person.name);
    key.vorname = LegacyCodec::lower(person.vorname);
    key.nameFirst = key.name.isEmpty() ? char16_t(0) : key.name.front().unicode();
    key.vornameFirst = key.vorname.isEmpty() ? char16_t(0) : key.vorname.front().unicode();
    return key;
}

void PersonDB::appendPerson(RadixFix person)
{
    m_keys.append(keyOf(person));
    // Appended indices are the largest so far: each list stays ascending.
    m_byIdentity[identityHash(person)].append(int(m_persons.size()));
    m_persons.append(std::move(person));
    m_nameOrderValid = false;
}

void PersonDB::replacePerson(int index, RadixFix person)
{
    const size_t before = identityHash(m_persons.at(index));
    const size_t after = identityHash(person);
    if (before != after) {
        auto old = m_byIdentity.find(before);
        if (old != m_byIdentity.end()) {
            old->removeOne(index);
            if (old->isEmpty())
                m_byIdentity.erase(old);
        }
        QList<int> &list = m_byIdentity[after];
        list.insert(std::lower_bound(list.begin(), list.end(), index), index);
    }
    m_keys[index] = keyOf(person);
    m_persons[index] = std::move(person);
    m_nameOrderValid = false;
}

int PersonDB::load(const QString &dataPath)
{
    clearList();
    m_base.clear();
    m_loaded = false;
    m_modified = false;
    m_dataPath = dataPath;

    qCDebug(lcIo, "PersonDB::load() - Lade von: %s", qUtf8Printable(m_dataPath));
    qCDebug(lcIo, "PersonDB::load() - Datei: %s", qUtf8Printable(getNameFilePath()));

    m_readFailed = false;
    m_extrasFailed = false;
    QByteArray data;
    QString error;
    switch (SafeFile::read(getNameFilePath(), SafeFile::MaxPersonFileBytes, data, &error)) {
    case SafeFile::Missing:
        // A missing file is an empty database.
        m_loaded = true;
        return 0;
    case SafeFile::Failed:
        // An unreadable file is no empty database: report it, and never save
        // over the persons it may still hold.
        setError(error);
        qCWarning(lcIo, "PersonDB::load() - %s", qUtf8Printable(error));
        m_readFailed = true;
        m_loaded = true;
        return -1;
    case SafeFile::Read: break;
    }

    const char *d = data.constData();
    const qsizetype size = data.size();
    m_persons.reserve(size / (RadixFixLegacy::Size + 16));
    m_keys.reserve(m_persons.capacity());
    m_byIdentity.reserve(m_persons.capacity());
    QHash<quint32, QString> countries;
    qsizetype p = 0;
    bool resynchronising = false;
    while (p + RadixFixLegacy::Size <= size) {
        const RadixFixLegacy head = LegacyCodec::readPersonHead(d + p);
        const qint16 lengths[4] = {head.lenName, head.lenVorname, head.lenBeruf, head.lenOrt};
        // A negative length can only come from damage or a 16-bit overflow;
        // such a head would place every string wrongly, so it is no record.
        const bool negative = lengths[0] < 0 || lengths[1] < 0 || lengths[2] < 0 || lengths[3] < 0;
        const qsizetype s = qsizetype(lengths[0]) + lengths[1] + lengths[2] + lengths[3];
        bool plausible = !negative && s <= MaxRecordStringBytes && p + RadixFixLegacy::Size + s <= size;
        // While resynchronising, an active head must look written (no
        // phantom persons). A removed head makes no person; it is skipped as
        // the plain scan skips it whenever it ends exactly at the end of the
        // file or at a head that looks written, whatever its own date bytes.
        if (plausible && resynchronising) {
            plausible = (looksWritten(d + p, head) && !swallowsLaterRecord(d, size, p, s)) ||
                        (head.aktiv == 0 && endsAtRecord(d, size, p, s));
        }
        if (!plausible) {
            resynchronising = true;
            ++p;
            continue;
        }
        resynchronising = false;
        if (head.aktiv == 0) {
            p += RadixFixLegacy::Size + s;
            continue;
        }

        RadixFix person = RadixFix::fromLegacy(head);
        // Few country codes repeat over the whole file; share one string each.
        quint32 code = 0;
        std::memcpy(&code, head.land, 4);
        auto known = countries.constFind(code);
        if (known == countries.constEnd())
            known = countries.insert(code, person.land);
        person.land = *known;
        QString *targets[4] = {&person.name, &person.vorname, &person.beruf, &person.ort};
        qsizetype q = p + RadixFixLegacy::Size;
        for (int i = 0; i < 4; ++i) {
            const int len = lengths[i];
            if (len >= 1 && len <= MaxStringBytes)
                *targets[i] = QString::fromLatin1(d + q, len);
            q += len;
        }
        person.index = qint32(m_persons.size());
        appendPerson(std::move(person));
        p += RadixFixLegacy::Size + s;
    }
    m_loaded = true;
    if (!applyExtras())
        m_extrasFailed = true;
    m_base = m_persons;
    return count();
}

bool PersonDB::applyExtras()
{
    PersonExtras extras;
    const PersonExtras::ReadResult read = extras.read(PersonExtras::companionPath(getNameFilePath()));
    if (read == PersonExtras::Failed) {
        // The persons stay usable; only a save, which would lose the
        // companion's entries, is refused.
        setError(extras.error());
        return false;
    }
    if (read == PersonExtras::Read) {
        for (RadixFix &person : m_persons)
            extras.apply(person);
    }
    return true;
}

bool PersonDB::save()
{
    if (m_dataPath.isEmpty()) {
        setError(Text::tr("Kein Datenpfad gesetzt"));
        qCWarning(lcIo, "PersonDB::save() - Kein Datenpfad gesetzt!");
        return false;
    }
    const QString path = getNameFilePath();
    if (m_readFailed) {
        setError(Text::tr("Die Personendatei %1 konnte nicht gelesen werden und wird nicht überschrieben").arg(path));
        qCWarning(lcIo, "PersonDB::save() - %s nicht gelesen, nicht gespeichert", qUtf8Printable(path));
        return false;
    }
    if (m_extrasFailed) {
        setError(Text::tr("Die Zusatzdatei %1 konnte nicht gelesen werden und wird nicht überschrieben")
                     .arg(PersonExtras::companionPath(path)));
        qCWarning(lcIo, "PersonDB::save() - %s", qUtf8Printable(getLastError()));
        return false;
    }
    // The window and velmora-cli may both save this file: from here to the
    // end it is this program's, and its change is applied to the file as the
    // other one may have left it.
    DataFileLock lock(path);
    QString error;
    if (!lock.lock(&error)) {
        setError(error);
        qCWarning(lcIo, "PersonDB::save() - %s", qUtf8Printable(error));
        return false;
    }
    // What is there now must be replaceable before it is read again.
    if (!SafeFile::checkDataTarget(path, &error)) {
        setError(error);
        qCWarning(lcIo, "PersonDB::save() - %s", qUtf8Printable(error));
        return false;
    }
    PersonDB disk;
    if (disk.load(m_dataPath) < 0) {
        setError(Text::tr("Die Personendatei %1 konnte nicht gelesen werden und wird nicht überschrieben: %2")
                     .arg(path, disk.getLastError()));
        qCWarning(lcIo, "PersonDB::save() - %s", qUtf8Printable(getLastError()));
        return false;
    }
    QList<RadixFix> persons;
    const int conflict =
        mergeRecordChanges(m_base, m_persons, disk.m_persons, recordKey, sameIdentity, identityHash, persons);
    if (conflict >= 0) {
        const RadixFix &changed = m_persons.at(conflict);
        setError(Text::tr("Die Person „%1“ wurde inzwischen von einem anderen Programm geändert oder gelöscht; die "
                          "Änderung wurde nicht gespeichert. Die Personenliste zeigt jetzt den Stand der Datei %2.")
                     .arg((changed.vorname.trimmed() + QLatin1Char(' ') + changed.name.trimmed()).trimmed(), path));
        qCWarning(lcIo, "PersonDB::save() - %s", qUtf8Printable(getLastError()));
        clearList();
        for (const RadixFix &person : std::as_const(disk.m_persons))
            appendPerson(person);
        m_base = m_persons;
        m_modified = false;
        return false;
    }
    qCDebug(lcIo, "PersonDB::save() - Speichere %lld Personen nach %s", qlonglong(persons.size()),
            qUtf8Printable(path));

    // The list as the next load will see it, so memory and file agree after a
    // successful save.
    QList<RadixFix> stored;
    stored.reserve(persons.size());
    QByteArray out;
    out.reserve(persons.size() * (RadixFixLegacy::Size + 32));
    for (const RadixFix &person : std::as_const(persons)) {
        RadixFix back;
        out += storedRecord(person, qint32(stored.size()), &back);
        stored.append(back);
    }

    // The companion is replaced together with the person file, so that the
    // two never describe different lists.
    const QString extrasPath = PersonExtras::companionPath(path);
    QList<AtomicFile::Part> parts;
    {
        QByteArray previous;
        std::optional<QByteArray> personsBefore;
        if (SafeFile::read(path, SafeFile::MaxPersonFileBytes, previous, &error) == SafeFile::Read)
            personsBefore = previous;
        parts.append({path, out, personsBefore});
        std::optional<QByteArray> extrasBefore;
        if (SafeFile::read(extrasPath, SafeFile::MaxPersonFileBytes, previous, &error) == SafeFile::Read)
            extrasBefore = previous;
        const bool anyExtras =
            std::any_of(stored.cbegin(), stored.cend(), [](const RadixFix &p) { return PersonExtras::hasExtras(p); });
        // A legacy data directory without any extras gets no companion.
        if (anyExtras || extrasBefore)
            parts.append({extrasPath, PersonExtras::serialize(stored, QFileInfo(path).fileName()), extrasBefore});
    }
    if (!AtomicFile::writeAll(parts, &error)) {
        setError(error);
        qCWarning(lcIo, "PersonDB::save() - %s", qUtf8Printable(error));
        return false;
    }

    clearList();
    for (const RadixFix &person : std::as_const(stored))
        appendPerson(person);
    m_base = m_persons;
    m_modified = false;
    qCDebug(lcIo, "PersonDB::save() - Erfolgreich gespeichert: %lld Bytes", qlonglong(out.size()));
    return true;
}

int PersonDB::indexOfSame(const RadixFix &fix) const
{
    const auto it = m_byIdentity.constFind(identityHash(fix));
    if (it == m_byIdentity.constEnd())
        return -1;
    for (int j : *it) {
        if (sameIdentity(m_persons.at(j), fix))
            return j;
    }
    return -1;
}

RadixFix PersonDB::getByIndex(int index) const
{
    return index >= 0 && index < count() ? m_persons.at(index) : RadixFix();
}

int PersonDB::add(const Radix &chart)
{
    const RadixFix &fix = chart.fix;
    const int j = indexOfSame(fix);
    if (j >= 0) {
        qCDebug(lcIo, "PersonDB::add() - Person existiert bereits, aktualisiere Index %d", j);
        RadixFix copy = fix;
        copy.aktiv = true;
        copy.index = j;
        replacePerson(j, std::move(copy));
        m_modified = true;
        return j;
    }
    RadixFix copy = fix;
    copy.aktiv = true;
    copy.index = qint32(m_persons.size());
    appendPerson(copy);
    m_modified = true;
    qCDebug(lcIo, "PersonDB::add() - Person hinzugefügt: %s %s, Index: %d, Gesamt: %lld", qUtf8Printable(copy.vorname),
            qUtf8Printable(copy.name), copy.index, qlonglong(m_persons.size()));
    return copy.index;
}

bool PersonDB::update(int index, const Radix &chart)
{
    if (index < 0 || index >= count())
        return false;
    RadixFix copy = chart.fix;
    copy.index = index;
    replacePerson(index, std::move(copy));
    m_modified = true;
    return true;
}

bool PersonDB::remove(int index)
{
    if (index < 0 || index >= count())
        return false;
    m_persons[index].aktiv = false;
    m_modified = true;
    return true;
}

// Lower-cased surname first, then lower-cased first name, by UTF-16 code
// units; persons equal in both come out in any order.
bool PersonDB::lessByName(int a, int b) const
{
    const SortKey &ka = m_keys.at(a);
    const SortKey &kb = m_keys.at(b);
    const int byName = ka.name.compare(kb.name);
    if (byName != 0)
        return byName < 0;
    return ka.vorname < kb.vorname;
}

QList<RadixFix> PersonDB::sortedByName(QList<int> indices) const
{
    std::sort(indices.begin(), indices.end(), [this](int a, int b) { return lessByName(a, b); });
    QList<RadixFix> result;
    result.reserve(indices.size());
    for (int i : std::as_const(indices))
        result.append(m_persons.at(i));
    return result;
}

QList<RadixFix> PersonDB::search(const QString &text, int max) const
{
    if (!m_loaded || text.isEmpty())
        return {};
    const QString lower = LegacyCodec::lower(text);
    QList<int> hits;
    const char16_t first = lower.front().unicode();
    for (int i = 0; i < count(); ++i) {
        const SortKey &key = m_keys.at(i);
        const bool byName = key.nameFirst == first && key.name.startsWith(lower);
        if (!byName && !(key.vornameFirst == first && key.vorname.startsWith(lower)))
            continue;
        if (!m_persons.at(i).aktiv)
            continue;
        hits.append(i);
        if (hits.size() >= max)
            break;
    }
    return sortedByName(hits);
}

QList<RadixFix> PersonDB::getAll() const
{
    if (!m_nameOrderValid) {
        m_nameOrder.resize(count());
        for (int i = 0; i < count(); ++i)
            m_nameOrder[i] = i;
        std::sort(m_nameOrder.begin(), m_nameOrder.end(), [this](int a, int b) { return lessByName(a, b); });
        m_nameOrderValid = true;
    }
    QList<RadixFix> result;
    result.reserve(count());
    for (int i : std::as_const(m_nameOrder)) {
        if (m_persons.at(i).aktiv)
            result.append(m_persons.at(i));
    }
    return result;
}

} // namespace zenta
