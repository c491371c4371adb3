#pragma once

#include "PersonExchange.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>

namespace zenta {

// Persons as CSV (a header row naming the columns) and as JSON (an array of
// the objects "velmora-cli persons --json" prints, or JSON Lines). Both name
// their fields with the same keys; the columns are listed in docs/persons.md.
namespace PersonTable {

// The keys in the order the writers put them.
const QStringList &keys();

// Reads CSV: the separator (";" or ",") from the header row, quotes as
// spreadsheet programs write them, UTF-8 with or without a byte-order mark
// (Windows-1252 and Latin-1 detected as for AAF).
ExchangeFile readCsv(const QByteArray &bytes);
// Reads a JSON array of person objects, or one object per line.
ExchangeFile readJson(const QByteArray &bytes);

// UTF-8 with a byte-order mark (for spreadsheet programs), "," between the
// fields, "." in numbers.
QByteArray writeCsv(const QList<RadixFix> &persons);
// An indented JSON array.
QByteArray writeJson(const QList<RadixFix> &persons);

// One person as its JSON object: birth data and extras.
QJsonObject toJson(const RadixFix &person);

} // namespace PersonTable

} // namespace zenta
