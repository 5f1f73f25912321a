// Small Windows bitmaps for the demo companies' logos. Part of hostdb (DESIGN section 3).
#include "hostdb/bitmap.h"

namespace hostdb {
namespace {

// Writes an uncompressed bitmap byte by byte: logoBitmap emits the file header, the info header
// and then the pixel rows, asking inked for each pixel's colour. Numbers go out low byte first
// through put16 and put32, whatever the machine's own byte order.
void put16(db::Blob& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(db::Blob& out, std::uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

bool inked(int x, int y, int width, int height, int pattern) {
    const int frame = 2;
    if (x < frame || y < frame || x >= width - frame || y >= height - frame) return true;
    // Along a row, three pixels of every pattern + 6 are inked: pattern 2 gives three inked and
    // five white.
    return (x + y) % (pattern + 6) < 3;
}

}  // namespace

db::Blob logoBitmap(int width, int height, Rgb ink, int pattern) {
    // A width of 5 needs 15 bytes, rounded up to 16, so each row ends with one zero byte.
    const int rowBytes = (width * 3 + 3) / 4 * 4;  // rows are padded to four bytes
    const std::uint32_t pixelBytes = static_cast<std::uint32_t>(rowBytes * height);
    const std::uint32_t headerBytes = 14 + 40;
    db::Blob out;
    out.reserve(headerBytes + pixelBytes);
    out.push_back('B');
    out.push_back('M');
    put32(out, headerBytes + pixelBytes);
    put32(out, 0);
    put32(out, headerBytes);
    put32(out, 40);  // BITMAPINFOHEADER
    put32(out, static_cast<std::uint32_t>(width));
    put32(out, static_cast<std::uint32_t>(height));
    put16(out, 1);   // planes
    put16(out, 24);  // bits per pixel
    put32(out, 0);   // no compression
    put32(out, pixelBytes);
    put32(out, 2835);  // 72 dpi
    put32(out, 2835);
    put32(out, 0);
    put32(out, 0);
    // A positive height in the header means bottom-up rows, so the last row is written first.
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const Rgb c = inked(x, y, width, height, pattern) ? ink : Rgb{255, 255, 255};
            out.insert(out.end(), {c.b, c.g, c.r});
        }
        out.insert(out.end(), static_cast<std::size_t>(rowBytes - width * 3), 0);
    }
    return out;
}

}  // namespace hostdb
