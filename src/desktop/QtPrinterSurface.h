#pragma once

#include "platform/AppError.h"
#include "platform/PrinterSurface.h"

#include <QFont>
#include <QFontMetricsF>
#include <map>
#include <memory>
#include <optional>

class QPagedPaintDevice;
class QPainter;
class QPdfWriter;
class QPrinter;

namespace tbx {
class ReplacingFile;
}

namespace tbx::desktop {

// The printer surface on the default printer of the system (a QPrinter), or on a PDF
// file (a QPdfWriter). A job starts with the first drawing; sizes are twips on the page.
class QtPrinterSurface final : public PrinterSurface {
public:
    // Empty: the default printer. Otherwise the job is written to this PDF file.
    explicit QtPrinterSurface(const QString& pdfPath = QString());
    ~QtPrinterSurface() override;

    void setOrientation(int orientation) override;
    double scaleWidth() const override;
    double currentX() const override { return m_x; }
    double currentY() const override { return m_y; }
    void setCurrentX(double x) override { m_x = x; }
    void setCurrentY(double y) override { m_y = y; }
    void setFontName(const QString& name) override;
    void setFontSize(double points) override;
    void setFontBold(bool bold) override;
    void setForeColor(Colour colour) override { m_colour = colour; }
    void setFontTransparent(bool transparent) override { m_transparent = transparent; }
    void setDrawWidth(int width) override { m_drawWidth = width; }
    void print(const QString& text) override;
    void line(double x, double y, double dx, double dy, Colour colour, BoxStyle style) override;
    void paintPicture(PrintPicture picture, double x, double y, double w, double h) override;
    double textWidth(const QString& text) const override;
    double textHeight(const QString& text) const override;
    void newPage() override;
    void endDoc() override;
    void killDoc() override;
    std::optional<QString> deviceName() const override;
    // Why the PDF file could not be written, once a job has failed for that reason.
    std::optional<AppError> fileFailure() const { return m_fileFailure; }

private:
    // The painter of the running job, starting one when none runs.
    QPainter& painter() const;
    // The measures of the current font on the job's device. A report measures and prints
    // tens of thousands of texts in a handful of fonts, and building the measures goes
    // through the font database each time: they are built once per font and device.
    const QFontMetricsF& metrics() const;
    void end();

    QString m_pdfPath;
    mutable std::unique_ptr<QPrinter> m_printer;
    // The PDF is written through the temporary file's own device, so that a write
    // that fails (a full disk) fails the job with its cause.
    mutable std::unique_ptr<QPdfWriter> m_pdf;
    mutable QPagedPaintDevice* m_device = nullptr; // the printer or the PDF writer
    mutable int m_resolution = 0;                  // its dots per inch
    mutable std::optional<AppError> m_fileFailure;
    mutable std::unique_ptr<QPainter> m_painter;
    mutable std::unique_ptr<ReplacingFile> m_pdfFile; // the PDF being written
    bool m_portrait = true;
    double m_x = 0;
    double m_y = 0;
    QFont m_font;
    mutable std::map<QString, QFontMetricsF> m_metrics; // by QFont::key(), for m_metricsDevice
    mutable const QPagedPaintDevice* m_metricsDevice = nullptr;
    // What the painter was last given for text, so that it is given again only on a change
    // (a line or a box sets a pen of its own).
    mutable std::optional<QString> m_painterFont;
    mutable std::optional<Colour> m_painterTextColour;
    double m_points = 9;
    Colour m_colour = 0;
    bool m_transparent = true;
    int m_drawWidth = 1;
};

} // namespace tbx::desktop
