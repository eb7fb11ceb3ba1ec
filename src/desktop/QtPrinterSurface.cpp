/*
 * Draws print jobs in twips, on the default printer or into a PDF when a path was given. No call
 * starts a job explicitly: painter() does so on first use, including from measuring calls, since
 * widths depend on the device. Text and lines move a shared position, m_x and m_y. A job finishes
 * through endDoc(), which reports failure, or is dropped by killDoc(); both go through end(),
 * after which the next drawing call starts a new job.
 */
#include "QtPrinterSurface.h"

#include "Twips.h"
#include "platform/AppError.h"
#include "platform/ReplacingFile.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QSvgRenderer>

namespace tbx::desktop {

namespace {

constexpr double TwipsPerInch = 1440;
// Outlines are as wide as on a printer of 600 dots per inch.
constexpr double TwipsPerDrawUnit = TwipsPerInch / 600;
constexpr int PrinterError = 482;
// The resolution the system's printers are driven at (QPrinter::HighResolution gives
// the PDF printer 1200), so a PDF job is laid out as a printed one.
constexpr int PdfResolution = 1200;

// The fonts the report names, as the metric-compatible faces installed here.
QString installedFamily(const QString& name) {
    if (name.compare(QStringLiteral("Arial"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (name.compare(QStringLiteral("Times New Roman"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Serif");
    return name;
}

[[noreturn]] void fail(const QString& description) {
    throw AppError(PrinterError, description);
}

} // namespace

QtPrinterSurface::QtPrinterSurface(const QString& pdfPath) : m_pdfPath(pdfPath) {
    m_font.setFamily(installedFamily(QStringLiteral("Arial")));
    m_font.setPixelSize(qRound(m_points * 20));
    m_font.setStyleStrategy(QFont::PreferOutline);
}

// Ends the painter while its device still exists, because a painter must not outlive what it
// paints on.
QtPrinterSurface::~QtPrinterSurface() {
    if (m_painter && m_painter->isActive())
        m_painter->end();
}

std::optional<QString> QtPrinterSurface::deviceName() const {
    if (!m_pdfPath.isEmpty())
        return QStringLiteral("PDF file");
    // An empty result tells the caller that there is no default printer, where painter() would
    // throw.
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull())
        return std::nullopt;
    return printer.printerName();
}

// Returns the running job's painter or starts a job. It is const so that measuring can call it,
// and it throws through fail() when the device cannot be started.
QPainter& QtPrinterSurface::painter() const {
    if (m_painter && m_painter->isActive())
        return *m_painter;
    const QString unwritten =
        QStringLiteral("The file ") + m_pdfPath + QStringLiteral(" could not be written.");
    if (m_pdfPath.isEmpty()) {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull())
            fail(QStringLiteral("No default printer was found on this computer."));
        m_printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        m_device = m_printer.get();
        m_resolution = m_printer->resolution();
    } else {
        // The job is written beside the PDF and moved onto it when it ends, so a
        // failed or cancelled job leaves no half-written file and a link named
        // like the PDF is replaced rather than written through.
        m_pdfFile = std::make_unique<ReplacingFile>(m_pdfPath);
        m_fileFailure.reset();
        // The reason is copied before the file object goes, so it stays available after the
        // exception.
        if (!m_pdfFile->open()) {
            m_fileFailure = m_pdfFile->failure();
            m_pdfFile.reset();
            fail(unwritten);
        }
        m_pdf = std::make_unique<QPdfWriter>(&m_pdfFile->device());
        m_pdf->setResolution(PdfResolution);
        // A drawing area of 8 x 10.4 inches, the page the report is laid out for.
        m_pdf->setPageLayout(
            QPageLayout(QPageSize(QPageSize::Letter),
                        m_portrait ? QPageLayout::Portrait : QPageLayout::Landscape,
                        QMarginsF(0.25, 0.3, 0.25, 0.3), QPageLayout::Inch));
        m_pdf->setCreator(QStringLiteral("Tombolix"));
        m_device = m_pdf.get();
        m_resolution = m_pdf->resolution();
    }
    m_device->setPageOrientation(m_portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
    m_painter = std::make_unique<QPainter>();
    // A new painter has its own font and pen, so what is remembered of the last one must be
    // forgotten, or print() would skip setting them.
    m_painterFont.reset();
    m_painterTextColour.reset();
    if (!m_painter->begin(m_device)) {
        m_painter.reset();
        if (m_pdfFile)
            m_fileFailure = m_pdfFile->failure();
        // The writer goes before the file, whose device it was given.
        m_pdf.reset();
        m_pdfFile.reset();
        fail(m_pdfPath.isEmpty() ? QStringLiteral("The printer could not be started.") : unwritten);
    }
    // Drawing is in twips from here on. At 1200 dots per inch the scale is 1200 / 1440, so 1440
    // twips cover 1200 dots, one inch.
    const double scale = m_resolution / TwipsPerInch;
    m_painter->scale(scale, scale);
    m_painter->setRenderHint(QPainter::Antialiasing, false);
    return *m_painter;
}

void QtPrinterSurface::setOrientation(int orientation) {
    // Only 1 means portrait; other values give landscape. The value is read when a job starts, so
    // a change during a job waits for the next one.
    m_portrait = orientation == 1;
}

double QtPrinterSurface::scaleWidth() const {
    painter();
    // A portrait Letter PDF has 8.5 - 0.5 = 8 inches to draw on: 9600 dots * 1440 / 1200 = 11520
    // twips.
    return m_device->width() * TwipsPerInch / m_resolution;
}

void QtPrinterSurface::setFontName(const QString& name) {
    m_font.setFamily(installedFamily(name));
}

void QtPrinterSurface::setFontSize(double points) {
    m_points = points;
    // One point is 20 twips, and the painter draws in twips.
    m_font.setPixelSize(std::max(1, qRound(points * 20)));
}

void QtPrinterSurface::setFontBold(bool bold) {
    m_font.setBold(bold);
}

const QFontMetricsF& QtPrinterSurface::metrics() const {
    painter();
    // Metrics are kept per font for one device only, as the same font may measure differently on
    // another. The font's pixel size is in twips, so the results are too.
    if (m_metricsDevice != m_device) {
        m_metrics.clear();
        m_metricsDevice = m_device;
    }
    return m_metrics.try_emplace(m_font.key(), m_font, m_device).first->second;
}

double QtPrinterSurface::textWidth(const QString& text) const {
    return metrics().horizontalAdvance(text);
}

// The text is ignored: the height is that of one line, even for an empty text.
double QtPrinterSurface::textHeight(const QString&) const {
    return metrics().lineSpacing();
}

void QtPrinterSurface::print(const QString& text) {
    QPainter& p = painter();
    const QFontMetricsF& measures = metrics();
    // An opaque print first whitens the text's own rectangle, covering what lies beneath it.
    if (!m_transparent)
        p.fillRect(QRectF(m_x, m_y, measures.horizontalAdvance(text), measures.lineSpacing()),
                   Qt::white);
    if (!text.isEmpty()) {
        const QString font = m_font.key();
        // Font and pen are set only when they differ from the last ones used, so code that changes
        // the painter's pen or font elsewhere must reset these two records.
        if (m_painterFont != font) {
            p.setFont(m_font);
            m_painterFont = font;
        }
        if (m_painterTextColour != m_colour) {
            p.setPen(toQColor(m_colour));
            m_painterTextColour = m_colour;
        }
        // drawText() takes the baseline, so the ascent is added to make m_y the top of the line.
        p.drawText(QPointF(m_x, m_y + measures.ascent()), text);
    }
    // Like a line of typed output, the position returns to the left edge one line down, also after
    // an empty text.
    m_x = 0;
    m_y += measures.lineSpacing();
}

void QtPrinterSurface::line(double x, double y, double dx, double dy, Colour colour,
                            BoxStyle style) {
    QPainter& p = painter();
    // A negative dx or dy is allowed; the rectangle is turned the right way round for drawing,
    // while the final position keeps the signed values.
    const QRectF rect = QRectF(x, y, dx, dy).normalized();
    if (style == BoxStyle::Filled) {
        p.fillRect(rect, toQColor(colour));
    } else {
        QPen pen(toQColor(colour));
        // A draw width of 2 is 2 * 2.4 = 4.8 twips, which is 4 dots at 1200 per inch. Widths below
        // 1 count as 1.
        pen.setWidthF(std::max(1, m_drawWidth) * TwipsPerDrawUnit);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // The outline has replaced the text pen, so the next print() must set its colour again.
        m_painterTextColour.reset();
        p.drawRect(rect);
    }
    m_x = x + dx;
    m_y = y + dy;
}

void QtPrinterSurface::paintPicture(PrintPicture picture, double x, double y, double w, double h) {
    QPainter& p = painter();
    switch (picture) {
    case PrintPicture::Emblem: {
        QSvgRenderer art(QStringLiteral(":/auto-normal.svg"));
        art.render(&p, QRectF(x, y, w, h));
        // The renderer draws with the same painter, so neither its font nor its pen is assumed to
        // be unchanged.
        m_painterFont.reset();
        m_painterTextColour.reset();
        break;
    }
    }
}

void QtPrinterSurface::newPage() {
    painter();
    if (!m_device->newPage())
        fail(QStringLiteral("The printer could not start a new page."));
    m_x = 0;
    m_y = 0;
}

// Releases from the inside out: the painter before its device, the PDF writer before its file. It
// can be called with no job running, and m_fileFailure is kept so that the cause can still be
// read.
void QtPrinterSurface::end() {
    if (m_painter && m_painter->isActive())
        m_painter->end();
    m_painter.reset();
    m_printer.reset();
    m_pdf.reset();
    m_device = nullptr;
    m_pdfFile.reset();
    m_x = 0;
    m_y = 0;
}

void QtPrinterSurface::endDoc() {
    // No job at all counts as success; otherwise the painter's own result decides whether the PDF
    // is moved into place.
    bool ended = !m_painter || !m_painter->isActive() || m_painter->end();
    if (ended && m_pdfFile) {
        m_pdf.reset(); // the PDF is complete before it is moved into place
        ended = m_pdfFile->commit();
        if (!ended)
            m_fileFailure = m_pdfFile->failure();
    }
    // Cleaning up before throwing leaves the surface ready for another job even after a failure.
    end();
    if (!ended)
        fail(m_pdfPath.isEmpty() ? QStringLiteral("The printout could not be finished.")
                                 : QStringLiteral("The file ") + m_pdfPath +
                                       QStringLiteral(" could not be written."));
}

void QtPrinterSurface::killDoc() {
    // A PDF is abandoned with its temporary file; a printer is told to drop the job.
    if (m_printer && m_painter && m_painter->isActive())
        m_printer->abort();
    end();
}

} // namespace tbx::desktop
