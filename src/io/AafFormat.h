#pragma once

#include "PersonExchange.h"

#include <QByteArray>
#include <QList>

namespace zenta {

// The astrological exchange format (AAF): records of a "#A93" line (name,
// first name, type, date, clock time, place, country) and an optional "#B93"
// line (Julian day in universal time, latitude, longitude, zone, summer-time
// mark), followed by further chunks. Where the Julian day and the clock time
// with its zone disagree, the Julian day wins: the clock time stays and the
// offsets are derived from it. Decisions in docs/persons.md.
namespace AafFormat {

// Reads the bytes of an AAF file of any of the encodings old files use.
ExchangeFile read(const QByteArray &bytes);

// The persons as AAF (UTF-8), each with its Julian day, so that reading the
// text back gives the same persons.
QByteArray write(const QList<RadixFix> &persons);

} // namespace AafFormat

} // namespace zenta
