// The astrological calendar of the main window: a tab for the person of the
// current chart; a click on one of its moments opens the transit chart of
// that moment, and the month prints on one page.
#include "MainWindow.h"

#include "AppContext.h"
#include "CalendarPrint.h"
#include "CalendarView.h"
#include "ChartCalc.h"
#include "ChartService.h"
#include "PrintManager.h"
#include "RadixWindow.h"
#include "TimeScale.h"

#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTabWidget>

namespace zenta {

void MainWindow::onCalendar()
{
    auto *window = qobject_cast<RadixWindow *>(tabWidget->currentWidget());
    if (!window) {
        QMessageBox::information(
            this, tr("Astrologischer Kalender"),
            tr("Kein Horoskop für den Kalender vorhanden.\nBitte erstellen Sie zuerst ein Horoskop."));
        return;
    }
    // The calendar belongs to the birth chart of the tab's person, also when
    // the tab shows a technique or a partner.
    Radix birth;
    birth.fix = window->hasTechnique() ? window->techniqueRequest().person : window->radix().fix;
    birth.horoTyp = HoroRadix;
    ChartService service;
    if (const auto outcome = service.computeChart(ChartService::requestOf(birth), auInit, birth); outcome.failed()) {
        showError(tr("Fehler bei der Berechnung: %1").arg(outcome.reason));
        return;
    }
    auto *view = new CalendarView(auInit, birth, m_context.ephemeris(), tabWidget);
    connect(view, &CalendarView::chartRequested, this, [this, view](double jd) { openCalendarMoment(view, jd); });
    connect(view, &CalendarView::printRequested, this, [this, view] { printCalendar(view); });
    const int index = tabWidget->addTab(view, uniqueTabTitle(view->tabTitle()));
    tabWidget->setCurrentIndex(index);
    const QDate today = view->displayZone().toLocal(TimeScale::julianDay(QDateTime::currentDateTimeUtc())).date();
    view->selectDay(today);
}

void MainWindow::openCalendarMoment(const CalendarView *view, double jd)
{
    // The sky of the moment at the birthplace, on the clock the calendar
    // shows, against the birth chart.
    Radix step;
    step.fix = view->birth().fix;
    view->displayZone().applyTo(step.fix, jd);
    step.horoTyp = HoroRadix;
    ChartService service;
    if (const auto outcome = service.computeChart(ChartService::requestOf(step), auInit, step); outcome.failed()) {
        showError(tr("Fehler bei der Berechnung: %1").arg(outcome.reason));
        return;
    }
    openChartTab(ChartWorkflow::transitStepChart(view->birth(), step, auInit), false);
}

void MainWindow::printCalendar(const CalendarView *view)
{
    if (!printManager)
        printManager = new PrintManager(this);
    QPrinter *printer = printManager->printer();
    printer->setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(printer, this);
    dialog.setWindowTitle(tr("Kalender drucken"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    QPainter painter;
    if (!painter.begin(printer)) {
        showError(tr("Der Drucker kann nicht geöffnet werden."));
        return;
    }
    const QRect paint = printer->pageLayout().paintRectPixels(printer->resolution());
    const CalendarPrint::Page page{view->tabTitle(), view->month(), view->visibleEntries(), view->displayZone().name()};
    CalendarPrint::paint(painter, QRectF(QPointF(0, 0), QSizeF(paint.size())), page, view->displayZone());
    painter.end();
}

} // namespace zenta
