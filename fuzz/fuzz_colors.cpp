// The colour block of "default.dat": any file reads as 56 opaque colours, and
// writing them back either refuses (the file unchanged) or changes nothing
// but bytes 2856..3079 and reads back the same colours.
#include "AuInit.h"
#include "FuzzSupport.h"
#include "LegacyIO.h"

using namespace zenta;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::prepare(data, size, "default.dat");
    const QByteArray before = fuzz::contents(path);
    LegacyIO io;
    io.setDataPath(fuzz::workDir().path());

    QColor first[COLOR_SLOTS];
    QColor second[COLOR_SLOTS];
    fuzz::check(io.readColors(first, second) == 1);
    for (int i = 0; i < COLOR_SLOTS; ++i)
        fuzz::check(first[i].isValid() && first[i].alpha() == 255 && second[i].alpha() == 255);

    // Change the colours so that a write is visible.
    for (int i = 0; i < COLOR_SLOTS; ++i) {
        first[i] = QColor(255 - first[i].red(), first[i].green(), first[i].blue());
        second[i] = QColor(second[i].red(), 255 - second[i].green(), second[i].blue());
    }
    const int result = io.writeColors(first, second);
    const QByteArray after = fuzz::contents(path);
    if (result != 1) {
        fuzz::check(result == LegacyIO::ErrorCode && after == before);
        return 0;
    }
    fuzz::check(after.size() == qMax<qsizetype>(before.size(), LegacyIO::ColorBlockEnd));
    fuzz::check(after.left(qMin<qsizetype>(before.size(), LegacyIO::ColorBlockOffset)) ==
                before.left(LegacyIO::ColorBlockOffset));
    fuzz::check(after.mid(LegacyIO::ColorBlockEnd) == before.mid(LegacyIO::ColorBlockEnd));
    QColor a[COLOR_SLOTS];
    QColor b[COLOR_SLOTS];
    fuzz::check(io.readColors(a, b) == 1);
    for (int i = 0; i < COLOR_SLOTS; ++i)
        fuzz::check(a[i] == first[i] && b[i] == second[i]);
    return 0;
}
