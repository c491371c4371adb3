// The AAF reader: any bytes read without crash, hang or runaway allocation;
// every record it calls importable holds birth data a chart can be computed
// from; and what the writer makes of those persons reads back as the same
// persons.
#include "AafFormat.h"
#include "FuzzSupport.h"

#include <cmath>

using namespace zenta;

namespace {

constexpr double SECOND_HOURS = 1.0 / 3600.0 + 1e-9;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::prepare(data, 0, "unused");
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const ExchangeFile file = AafFormat::read(bytes);
    fuzz::check(!file.encoding.isEmpty());
    QList<RadixFix> persons;
    for (const ExchangeRecord &r : file.records) {
        fuzz::check(r.line >= 1);
        if (!r.importable) {
            fuzz::check(!r.problems.isEmpty());
            continue;
        }
        fuzz::check(r.person.birthDataError().isEmpty() && std::isfinite(r.jd));
        persons.append(r.person);
    }

    const ExchangeFile back = AafFormat::read(AafFormat::write(persons));
    fuzz::check(back.records.size() == persons.size());
    for (qsizetype i = 0; i < persons.size(); ++i) {
        const RadixFix &a = persons.at(i);
        const ExchangeRecord &r = back.records.at(i);
        fuzz::check(r.importable);
        const RadixFix &b = r.person;
        fuzz::check(a.tag == b.tag && a.monat == b.monat && a.jahr == b.jahr);
        fuzz::check(std::fabs(a.zeit - b.zeit) <= SECOND_HOURS);
        fuzz::check(std::fabs(double(a.zeitzone) - double(b.zeitzone)) <= SECOND_HOURS);
        fuzz::check(a.sommerzeit == b.sommerzeit || a.sommerzeit - std::trunc(a.sommerzeit) != 0.0);
        fuzz::check(std::fabs(a.breite - b.breite) <= 1.0 / 3600.0 && std::fabs(a.laenge - b.laenge) <= 1.0 / 3600.0);
        fuzz::check(a.calendar == b.calendar && a.kind == b.kind && a.rating == b.rating);
    }
    return 0;
}
