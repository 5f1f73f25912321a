# Reads a workbook back as a spreadsheet client does (openpyxl) and prints it as JSON for the
# tests: the document's title and author; each sheet with its name, its column widths, its frozen
# pane (the first cell that scrolls, "A2" when the title row stays), its autofilter range and its
# rows, each cell as [kind, value, number format], kind "s" text, "n" number, "d" date (ISO
# text), "-" empty.
import json
import sys

import openpyxl

# Opened as a file, so that a workbook whose name has no .xlsx extension is read too.
with open(sys.argv[1], "rb") as handle:
    book = openpyxl.load_workbook(handle)
sheets = []
for sheet in book.worksheets:
    rows = []
    for row in sheet.iter_rows():
        cells = []
        for cell in row:
            value = cell.value
            if value is None:
                cells.append(["-", None, cell.number_format])
            elif cell.is_date:
                cells.append(["d", value.isoformat(), cell.number_format])
            elif isinstance(value, (int, float)):
                cells.append(["n", value, cell.number_format])
            else:
                cells.append(["s", str(value), cell.number_format])
        rows.append(cells)
    widths = {key: dim.width for key, dim in sheet.column_dimensions.items() if dim.customWidth}
    sheets.append({"name": sheet.title, "widths": widths, "rows": rows,
                   "freeze": sheet.freeze_panes or "", "filter": sheet.auto_filter.ref or ""})
properties = book.properties
print(json.dumps({"title": properties.title or "", "author": properties.creator or "",
                  "sheets": sheets}))
