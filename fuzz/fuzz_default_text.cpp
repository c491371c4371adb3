// The default-orb text of "default.dat": any bytes give six full orb tables
// without crash, hang or runaway allocation.
#include "AuInit.h"
#include "FuzzSupport.h"
#include "LegacyIO.h"

using namespace zenta;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::prepare(data, size, "default.dat");
    LegacyIO io;
    io.setDataPath(fuzz::workDir().path());
    AuInit ini;
    fuzz::check(io.readDefaultOrben(ini) == 1);
    fuzz::check(ini.orbenRadix.size() == PLANET_ORB_COUNT && ini.orbenRadixHaus.size() == HOUSE_ORB_COUNT &&
                ini.orbenTransit.size() == PLANET_ORB_COUNT && ini.orbenTransitHaus.size() == HOUSE_ORB_COUNT &&
                ini.orbenSynastrie.size() == PLANET_ORB_COUNT && ini.orbenSynastrieHaus.size() == HOUSE_ORB_COUNT);
    return 0;
}
