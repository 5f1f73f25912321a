// The demo database: a realistic meat-processing plant (companies with logos, chambers,
// warehouses and addresses, product lines, products and mixes, production lines and orders, sales
// orders to several countries, pallets and boxes), deterministic for a seed, from a handful of
// boxes to millions, with the awkward cases the report treats specially. Part of hostdb (DESIGN
// section 3).
#pragma once

#include <cstdint>
#include <string>

#include "platform/db/export.h"

namespace hostdb {

struct DemoOptions {
    std::int64_t caixas = 10000;  // boxes of history
    double stockFraction = 0.15;  // of them still in stock; the rest shipped
    std::uint64_t seed = 1;
    std::string user = "MORVA";  // the session user allowed to see the demo companies
    bool overwrite = false;      // replace an existing file
    // The permission bits of a new file: its owner's only, since on a file the permissions are
    // the whole of the plant's security (the role gates nothing there).
    unsigned fileMode = 0600;
};

// The last day of the demo's history (the demo's "today"): stock dates fall on or before it.
inline constexpr const char* kDemoLastDay = "2024-06-28";

// Writes the demo database to `path` (through a temporary file in the same folder, renamed at
// the end). Throws db::Error when the file exists and overwrite is off, or on a database failure.
PALLETDB_EXPORT void generateDemoDatabase(const std::string& path, const DemoOptions& options);

}  // namespace hostdb
