// Renders resources/auto-normal.svg, the art the printed report shows as its
// emblem, into resources/Tombolix.bmp, the emblem the spreadsheet export
// inserts: 100 x 108 pixels, 24 bits, 32454 bytes, the art centred on white.
//
// Build and run once after changing the emblem:
//   g++ -std=c++20 -fPIC scripts/make-emblem-bmp.cpp -o /tmp/make-emblem-bmp \
//       $(pkg-config --cflags --libs Qt6Gui Qt6Svg)
//   QT_QPA_PLATFORM=offscreen /tmp/make-emblem-bmp resources/auto-normal.svg resources/Tombolix.bmp
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-emblem-bmp EMBLEM.svg OUT.bmp\n");
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    if (!svg.isValid())
        return 1;
    QImage image(100, 108, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter, QRectF(2, 6, 96, 96));
    painter.end();
    return image.save(QString::fromLocal8Bit(argv[2]), "BMP") ? 0 : 1;
}
