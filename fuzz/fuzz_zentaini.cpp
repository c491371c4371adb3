// The settings file reader: any bytes give six full orb tables, and what
// writeIni writes reads back unchanged.
#include "AuInit.h"
#include "FuzzSupport.h"
#include "LegacyIO.h"

#include <cstring>

using namespace zenta;

namespace {

bool sameTables(const AuInit &a, const AuInit &b)
{
    const QList<float> *ta[6] = {&a.orbenRadix,       &a.orbenRadixHaus, &a.orbenTransit,
                                 &a.orbenTransitHaus, &a.orbenSynastrie, &a.orbenSynastrieHaus};
    const QList<float> *tb[6] = {&b.orbenRadix,       &b.orbenRadixHaus, &b.orbenTransit,
                                 &b.orbenTransitHaus, &b.orbenSynastrie, &b.orbenSynastrieHaus};
    for (int t = 0; t < 6; ++t) {
        if (ta[t]->size() != tb[t]->size() ||
            std::memcmp(ta[t]->constData(), tb[t]->constData(), size_t(ta[t]->size()) * sizeof(float)) != 0)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::prepare(data, size, "zentaini.dat");
    LegacyIO io;
    io.setDataPath(fuzz::workDir().path());

    AuInit ini;
    fuzz::check(io.readIni(ini) == 1);
    fuzz::check(ini.orbenRadix.size() == PLANET_ORB_COUNT && ini.orbenRadixHaus.size() == HOUSE_ORB_COUNT &&
                ini.orbenTransit.size() == PLANET_ORB_COUNT && ini.orbenTransitHaus.size() == HOUSE_ORB_COUNT &&
                ini.orbenSynastrie.size() == PLANET_ORB_COUNT && ini.orbenSynastrieHaus.size() == HOUSE_ORB_COUNT);

    fuzz::check(io.writeIni(ini) == 1);
    fuzz::check(fuzz::contents(fuzz::workDir().filePath(QStringLiteral("zentaini.dat"))).size() ==
                LegacyIO::IniFileSize);
    AuInit back;
    fuzz::check(io.readIni(back) == 1);
    fuzz::check(back.hausSystem == ini.hausSystem && back.horoTyp == ini.horoTyp && back.reserve == ini.reserve &&
                back.aspektFlags == ini.aspektFlags && back.teilungFlags == ini.teilungFlags);
    fuzz::check(sameTables(ini, back));
    return 0;
}
