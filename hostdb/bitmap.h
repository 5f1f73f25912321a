// Small Windows bitmaps (BMP, 24 bits per pixel, bottom-up rows) for the companies' logos in the
// demo database. Part of hostdb (DESIGN section 3).
#pragma once

#include <cstdint>

#include "platform/db/value.h"

namespace hostdb {

struct Rgb {
    std::uint8_t r, g, b;
};

// A logo of width × height pixels: a frame and diagonal bands in `ink` on white, the bands'
// spacing set by `pattern`, so each company's logo looks different.
db::Blob logoBitmap(int width, int height, Rgb ink, int pattern);

}  // namespace hostdb
