// Chart display benchmark.
//
//   bench_chart [rounds]
//
// 1. Paint of a full synastry wheel with both division rings at 1000 x 1000
//    pixels: the drawing routine alone, and the widget's whole paint (the
//    offscreen image plus its copy to the widget).
// 2. One time step in a chart tab: the minute spin box moves by one, the chart
//    is recomputed, wheel and list are refreshed and the tab is repainted.
//
// Figures only; nothing here fails a build. Runs on the offscreen platform
// unless QT_QPA_PLATFORM says otherwise.

#include "AuInit.h"
#include "ChartCalc.h"
#include "ChartService.h"
#include "ChartWheel.h"
#include "ChartWidget.h"
#include "Radix.h"
#include "RadixWindow.h"
#include "SwissEph.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QSpinBox>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

using namespace zenta;

namespace {

Radix person(int d, int m, int y, double zeit, float zone, double lon, double lat, int type)
{
    Radix r;
    r.fix.vorname = QStringLiteral("Bench");
    r.fix.name = QStringLiteral("Person");
    r.fix.tag = qint16(d);
    r.fix.monat = qint16(m);
    r.fix.jahr = qint16(y);
    r.fix.zeit = zeit;
    r.fix.zeitzone = zone;
    r.fix.laenge = lon;
    r.fix.breite = lat;
    r.horoTyp = quint8(type);
    ChartCalc::calculate(r, nullptr, type);
    return r;
}

// A synastry whose first chart holds the 1962 Aquarius stellium: deep stacking.
Radix synastry(const AuInit &settings)
{
    ChartRequest request;
    request.chartType = HoroSynastrie;
    request.person = person(5, 2, 1962, 8.5, 1.0f, 13.4, 52.5, HoroSynastrie).fix;
    request.partner = person(17, 8, 1970, 14.25, 1.0f, 11.5, 48.1, HoroSynastrie).fix;
    request.hasPartner = true;
    Radix chart;
    ChartService().computeChart(request, settings, chart);
    return chart;
}

struct Figures
{
    double median = 0, mean = 0, min = 0, max = 0;
    double cpuMedian = 0; // thread CPU time: the cost without waiting for a busy machine
};

double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

Figures measure(int rounds, const std::function<void()> &work)
{
    for (int i = 0; i < 3; ++i)
        work(); // warm the glyph and font caches
    QList<double> ms;
    QList<double> cpu;
    QElapsedTimer timer;
    for (int i = 0; i < rounds; ++i) {
        const double cpuStart = threadCpuMs();
        timer.start();
        work();
        ms.append(timer.nsecsElapsed() / 1e6);
        cpu.append(threadCpuMs() - cpuStart);
    }
    std::sort(ms.begin(), ms.end());
    std::sort(cpu.begin(), cpu.end());
    Figures f;
    f.cpuMedian = cpu.at(cpu.size() / 2);
    f.median = ms.at(ms.size() / 2);
    f.min = ms.first();
    f.max = ms.last();
    for (double v : ms)
        f.mean += v;
    f.mean /= ms.size();
    return f;
}

void report(const char *what, const Figures &f, double target)
{
    std::printf("%-58s median %6.2f ms  mean %6.2f  min %6.2f  max %6.2f  cpu %6.2f  (target <= %.0f ms: %s)\n", what,
                f.median, f.mean, f.min, f.max, f.cpuMedian, target, f.median <= target ? "met" : "MISSED");
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(5, QByteArray(argv[1]).toInt()) : 50;
    swissEph()->setEphePath(QStringLiteral(VELMORA_EPHE_DIR));

    AuInit settings;
    settings.teilungFlags = TEILUNG_3ER | TEILUNG_9ER;
    const Radix chart = synastry(settings);

    std::printf("platform %s, %d rounds each\n", qPrintable(QGuiApplication::platformName()), rounds);

    // 1a. The drawing routine into a 1000 x 1000 image.
    {
        ChartWheel wheel;
        wheel.setSettings(settings);
        wheel.setRadix(chart);
        wheel.setPartner(chart.partner.data());
        wheel.setShowSynastrieAspects(true);
        QImage image(1000, 1000, QImage::Format_ARGB32_Premultiplied);
        report("wheel drawing, synastry, both rings, 1000x1000",
               measure(rounds,
                       [&] {
                           image.fill(Qt::transparent);
                           QPainter painter(&image);
                           painter.setRenderHint(QPainter::Antialiasing);
                           wheel.paint(painter, QSizeF(1000, 1000));
                       }),
               16);
    }

    // 1b. The widget's whole paint event at 1000 x 1000.
    {
        ChartWidget widget;
        widget.setSettings(settings);
        widget.setRadix(chart);
        widget.setPartner(chart.partner.data());
        widget.setShowSynastrieAspects(true);
        widget.resize(1000, 1000);
        widget.show();
        QApplication::processEvents();
        QImage target(1000, 1000, QImage::Format_ARGB32_Premultiplied);
        report("widget paint (offscreen image + copy), 1000x1000", measure(rounds, [&] { widget.render(&target); }),
               16);
    }

    // 2. One time step in a chart tab whose wheel is about 1000 x 1000.
    {
        RadixWindow window(nullptr, settings, chart);
        window.resize(1420, 1040);
        window.show();
        QApplication::processEvents();
        auto *minute = window.findChild<QSpinBox *>(QStringLiteral("minuteSpin"));
        const QSize wheelSize = window.chartWidget()->size();
        std::printf("chart tab %dx%d, wheel %dx%d\n", window.width(), window.height(), wheelSize.width(),
                    wheelSize.height());

        Radix scratch = chart;
        report("  of which recomputation alone (calculate + aspect steps)",
               measure(rounds,
                       [&] {
                           scratch.fix.zeit += 1.0 / 60.0;
                           ChartRequest request;
                           request.chartType = scratch.horoTyp;
                           request.person = scratch.fix;
                           request.hausSystem = scratch.hausSystem;
                           request.partnerChart = scratch.partner;
                           ChartService().computeChart(request, settings, scratch);
                       }),
               30);

        const char *modes[] = {"data list", "positions list", "aspects list"};
        for (int mode = 0; mode < 3; ++mode) {
            if (mode == 0)
                window.onDatenClicked();
            else if (mode == 1)
                window.onPositionenClicked();
            else
                window.onAspekteClicked();
            const QByteArray label = QByteArray("time step + repaint, ") + modes[mode] + " (" +
                                     QByteArray::number(window.listWidget()->count()) + " rows)";
            // The step's own updates are painted by the event loop, as on screen.
            report(label.constData(),
                   measure(rounds,
                           [&] {
                               minute->stepBy(1);
                               QApplication::processEvents();
                           }),
                   30);
        }
        report("  of which list refill, layout and paint (aspects list)",
               measure(rounds,
                       [&] {
                           window.onAspekteClicked();
                           QApplication::processEvents();
                       }),
               30);
        report("  of which wheel repaint", measure(rounds, [&] { window.chartWidget()->repaint(); }), 30);
    }
    return 0;
}
