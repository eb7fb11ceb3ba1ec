#include "output/EmblemBitmap.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <gtest/gtest.h>

#include <cstdlib>

namespace tbx::test {
namespace {

// The workbook's emblem is the picture the printed report draws, the auto button's
// art, centred on white in the bitmap's 100 x 108 pixels.
TEST(EmblemArtTest, TheWorkbookShowsTheEmblemThePrintedReportShows) {
    const QImage bitmap =
        QImage::fromData(emblem::builtInBitmap(), "BMP").convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(bitmap.size(), QSize(100, 108));

    QImage art(100, 108, QImage::Format_RGB32);
    art.fill(Qt::white);
    QPainter painter(&art);
    painter.setRenderHint(QPainter::Antialiasing);
    QSvgRenderer(QStringLiteral(":/auto-normal.svg")).render(&painter, QRectF(2, 6, 96, 96));
    painter.end();

    long long difference = 0;
    for (int y = 0; y < art.height(); ++y) {
        for (int x = 0; x < art.width(); ++x) {
            const QRgb a = art.pixel(x, y);
            const QRgb b = bitmap.pixel(x, y);
            difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                          std::abs(qBlue(a) - qBlue(b));
        }
    }
    // Rendering may differ by a shade at the edges, never by a picture.
    EXPECT_LT(difference / (art.width() * art.height() * 3.0), 2.0);
}

} // namespace
} // namespace tbx::test
