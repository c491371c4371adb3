#pragma once

#include "RadixFix.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <limits>

namespace zenta {

// One person read from an exchange file (AAF, CSV, JSON), with what the
// reader noticed about it.
struct ExchangeRecord
{
    RadixFix person;
    // The record's first line in the file (1-based; for JSON the element's
    // position, 1-based).
    int line = 0;
    // German sentences, one per problem: values the reader corrected, text
    // the person file cannot hold, values that stop the import.
    QStringList problems;
    // False when a problem leaves no chart to compute: such a record is
    // never stored.
    bool importable = true;
    // The birth moment (Julian day, universal time) once it is known.
    double jd = std::numeric_limits<double>::quiet_NaN();
};

// What a reader made of a whole file.
struct ExchangeFile
{
    QList<ExchangeRecord> records;
    // "UTF-8", "Windows-1252" or "ISO-8859-1": how the bytes were read.
    QString encoding;
    // Lines of the file the reader understood but Velmora has no place for,
    // by their kind ("ZNAM", "LPOS", an unknown column), with their number.
    QMap<QString, int> ignored;
    // Problems of the file as a whole (German), such as lines outside any record.
    QStringList problems;
};

// What the exchange formats share: reading text of unknown encoding, and the
// last checks of a person before it is stored.
namespace PersonExchange {

// Text of a file whose encoding is not declared: UTF-8 (with or without a
// byte-order mark) when the bytes are valid UTF-8, else Windows-1252 when
// they use its printable range 0x80..0x9F, else Latin-1. encoding gets the
// name of the one taken.
QString decode(const QByteArray &bytes, QString *encoding);

// Notes on the record for every text the person file cannot hold as it is
// (characters outside Latin-1, more than 99 bytes, a country code of more
// than four), naming what will be stored; then the check of the birth data,
// which makes the record unimportable when it fails, and its moment.
void finish(ExchangeRecord &record);

// Whether two persons have the same name and birth moment (to the minute):
// the duplicate rule of an import.
bool sameBirth(const RadixFix &a, const RadixFix &b);

// "person" or "event": the kind as exchange files and JSON spell it.
QString kindName(const RadixFix &person);

} // namespace PersonExchange

} // namespace zenta
