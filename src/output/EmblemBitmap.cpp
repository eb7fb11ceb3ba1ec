/*
 * Decodes an uncompressed bitmap into RGB pixels, resamples it, paints a black edge and encodes
 * the result as a 24-bit bitmap. In memory the rows are unpadded with red first, while the file
 * pads rows to 4 bytes and stores blue first; decoding and encoding convert between the two.
 * Separately, the emblem file in a folder is rewritten from the built-in resource when its size is
 * out of range, without looking at its contents.
 */
#include "EmblemBitmap.h"

#include "platform/FileSystem.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace tbx::emblem {

namespace {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb; // top row first, 3 bytes a pixel
};

std::optional<Image> decode(const QByteArray& bmp) {
    if (bmp.size() < 54 || !bmp.startsWith("BM"))
        return std::nullopt;
    const auto* d = reinterpret_cast<const uchar*>(bmp.constData());
    const quint32 offset = qFromLittleEndian<quint32>(d + 10);
    const qint32 width = qFromLittleEndian<qint32>(d + 18);
    const qint32 rawHeight = qFromLittleEndian<qint32>(d + 22);
    const quint16 bpp = qFromLittleEndian<quint16>(d + 28);
    const quint32 compression = qFromLittleEndian<quint32>(d + 30);
    // With sides of at most 4096 the int product width * height * 3 is at most 50,331,648, so the
    // pixel indexes below cannot overflow.
    if (width <= 0 || rawHeight == 0 || width > 4096 || std::abs(rawHeight) > 4096 ||
        (bpp != 24 && bpp != 32) || compression != 0)
        return std::nullopt;
    const int height = std::abs(rawHeight);
    // Rows are padded to a multiple of 4 bytes: 3 pixels at 24 bits take (72 + 31) / 32 * 4 = 12
    // bytes, not 9.
    const qint64 stride = (static_cast<qint64>(bpp) * width + 31) / 32 * 4;
    // Summed in 64 bits, so a huge offset in the header cannot wrap round and pass the check.
    if (static_cast<qint64>(offset) + stride * height > bmp.size())
        return std::nullopt;
    Image image{width, height, std::vector<unsigned char>(static_cast<size_t>(width * height * 3))};
    const int step = bpp / 8;
    for (int y = 0; y < height; ++y) {
        // A positive height means the bottom row is stored first, so row 0 of the image comes from
        // the last stored row; a negative height means the top row is first.
        const int sourceRow = rawHeight > 0 ? height - 1 - y : y;
        const uchar* row = d + offset + stride * sourceRow;
        for (int x = 0; x < width; ++x) {
            unsigned char* px = &image.rgb[static_cast<size_t>((y * width + x) * 3)];
            // Pixels are stored blue, green, red; the fourth byte of a 32-bit pixel is skipped.
            px[0] = row[x * step + 2];
            px[1] = row[x * step + 1];
            px[2] = row[x * step];
        }
    }
    return image;
}

QByteArray encode(const Image& image) {
    const int stride = (24 * image.width + 31) / 32 * 4;
    const int dataSize = stride * image.height;
    // The zero fill supplies the header fields not set below, compression among them, and the
    // padding at the row ends.
    QByteArray out(54 + dataSize, '\0');
    auto* d = reinterpret_cast<uchar*>(out.data());
    d[0] = 'B';
    d[1] = 'M';
    qToLittleEndian<quint32>(static_cast<quint32>(out.size()), d + 2);
    qToLittleEndian<quint32>(54, d + 10);
    qToLittleEndian<quint32>(40, d + 14);
    qToLittleEndian<qint32>(image.width, d + 18);
    qToLittleEndian<qint32>(image.height, d + 22);
    qToLittleEndian<quint16>(1, d + 26);
    qToLittleEndian<quint16>(24, d + 28);
    qToLittleEndian<quint32>(static_cast<quint32>(dataSize), d + 34);
    qToLittleEndian<qint32>(3780, d + 38); // 96 dots per inch
    qToLittleEndian<qint32>(3780, d + 42);
    for (int y = 0; y < image.height; ++y) {
        // The height is written as positive, so the rows must go in bottom first.
        uchar* row = d + 54 + stride * (image.height - 1 - y);
        for (int x = 0; x < image.width; ++x) {
            const unsigned char* px = &image.rgb[static_cast<size_t>((y * image.width + x) * 3)];
            row[x * 3] = px[2];
            row[x * 3 + 1] = px[1];
            row[x * 3 + 2] = px[0];
        }
    }
    return out;
}

// Each target pixel averages a 4 x 4 grid of samples of the area it covers.
Image scaled(const Image& from, int width, int height) {
    Image to{width, height, std::vector<unsigned char>(static_cast<size_t>(width * height * 3))};
    constexpr int kSamples = 4;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int sum[3] = {0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy) {
                const int fy = std::min(from.height - 1,
                                        ((y * kSamples + sy) * from.height + from.height / 2) /
                                            (height * kSamples));
                for (int sx = 0; sx < kSamples; ++sx) {
                    const int fx = std::min(from.width - 1,
                                            ((x * kSamples + sx) * from.width + from.width / 2) /
                                                (width * kSamples));
                    const unsigned char* px =
                        &from.rgb[static_cast<size_t>((fy * from.width + fx) * 3)];
                    for (int k = 0; k < 3; ++k)
                        sum[k] += px[k];
                }
            }
            for (int k = 0; k < 3; ++k)
                to.rgb[static_cast<size_t>((y * width + x) * 3 + k)] =
                    static_cast<unsigned char>(sum[k] / (kSamples * kSamples));
        }
    }
    return to;
}

} // namespace

QByteArray builtInBitmap() {
    QFile file(QStringLiteral(":/Tombolix.bmp"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString ensureEmblemFile(FileSystem& files, const QString& folder) {
    const QString path = folder + QStringLiteral("/Tombolix.bmp");
    const std::optional<qint64> size = files.fileSize(path);
    if (!size || *size < MinFileSize || *size > MaxFileSize) {
        // The user's data folder may not be there yet.
        if (!files.isDir(folder))
            files.makeDir(folder);
        // The result is not looked at and the path is returned either way, so a caller must expect
        // that opening the file can fail.
        files.writeFile(path, builtInBitmap());
    }
    return path;
}

std::optional<QByteArray> framedBitmap(const QByteArray& bmp, int width, int height) {
    const std::optional<Image> source = decode(bmp);
    // Below 2 pixels, opposite edges of the frame would fall on the same pixels.
    if (!source || width < 2 || height < 2)
        return std::nullopt;
    Image image = scaled(*source, width, height);
    auto black = [&](int x, int y) {
        unsigned char* px = &image.rgb[static_cast<size_t>((y * width + x) * 3)];
        px[0] = px[1] = px[2] = 0;
    };
    // Drawn after scaling, so the frame stays exactly one pixel thick and is not averaged with the
    // picture.
    for (int x = 0; x < width; ++x) {
        black(x, 0);
        black(x, height - 1);
    }
    for (int y = 0; y < height; ++y) {
        black(0, y);
        black(width - 1, y);
    }
    return encode(image);
}

} // namespace tbx::emblem
