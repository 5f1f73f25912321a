// Fitting the texts of one band printing into their boxes (DESIGN section 6, generation), before
// they join the page model. A caption grows with its text. A figure (a number, a date, a total)
// is never cut: its box widens into the free room away from its aligned edge, so a right-aligned
// total grows leftwards, and a caption standing there gives up the empty part of its own box;
// what still does not fit is set smaller. A text the layout wants whole ("SEM PALLET") does the
// same, and may also take free room on its aligned side. Other texts keep their box and are cut
// at its edges (Overflow in element.h).
//
//   "Peso Total Geral:"[caption box   ]  [total box   ]       a total too wide for its box
//   [caption box "Peso Total Geral:"]  [ total box grown ]   the caption moves over
#pragma once

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

#include "platform/report/band_instance.h"
#include "platform/report/text_metrics.h"

namespace report {

// How the element prints its text: its own setting, or what its kind and value call for.
Overflow overflowFor(const Element& element, const QVariant& value);

// One text of a band printing, in millimetres from the band's top-left corner.
struct FitText {
    RectMm frame;      // the element's box
    double width = 0;  // the text's natural width; 0 for no text
    Align align = Align::Left;
    Overflow overflow = Overflow::Cut;
};

// The boxes the texts are aligned in, one per text. Texts share room with those they stand beside
// (whose boxes overlap theirs vertically) and stay between 0 and `bandWidth`; a value may still be
// wider than its box, by what must be made up by setting it smaller.
std::vector<RectMm> fitTexts(const std::vector<FitText>& texts, double bandWidth);

// A text of a band printing as it goes onto the page.
struct PlacedText {
    RectMm box;  // in band coordinates
    Font font;   // the element's, or smaller for a value that would not fit otherwise
    bool cut = true;
};

// The texts of `instance` placed: `texts` holds, part by part, what each part prints (nothing for
// a shape or a text that does not print this time). Only values too wide for their box make the
// other texts of the band be measured.
std::vector<PlacedText> placeTexts(const BandInstance& instance,
                                   const std::vector<std::optional<QString>>& texts,
                                   TextMetrics& metrics, double bandWidth);

}  // namespace report
