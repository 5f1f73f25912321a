// The marks of the multi-selection lookup (DESIGN section 2, lookup/).
#include "lookup/marks.h"

namespace lookup {

Marks::Sel Marks::selOf(const QVariant& sel) {
    if (!sel.isValid()) return Sel::Other;
    // Text that reads as a number counts as one, so "1" gives One; other text gives Other.
    bool number = false;
    const double value = sel.toDouble(&number);
    if (!number) return Sel::Other;
    return value == 0 ? Sel::Zero : value == 1 ? Sel::One : Sel::Other;
}

Marks::Sel Marks::effective(const QVariant& sel, const QString& key) const {
    // A row's own tick wins over the rule, whatever its SEL.
    const auto ticked = ticked_.constFind(key);
    if (ticked != ticked_.constEnd()) return *ticked ? Sel::One : Sel::Zero;
    return rule_[static_cast<int>(selOf(sel))];
}

void Marks::tick(const QString& key, bool marked) {
    ticked_.insert(key, marked);
}

void Marks::markAll() {
    rule_.fill(Sel::One);
    // Ticks would override the new rule, so they go.
    ticked_.clear();
}

void Marks::unmarkAll() {
    rule_.fill(Sel::Zero);
    ticked_.clear();
}

void Marks::invert() {
    for (Sel& sel : rule_) sel = sel == Sel::Zero ? Sel::One : Sel::Zero;
    // Ticked rows must flip along with the rule. Inverting twice does not bring Other back: it
    // becomes Zero, then One.
    for (bool& marked : ticked_) marked = !marked;
}

void Marks::clear() {
    rule_ = {Sel::Zero, Sel::One, Sel::Other};
    ticked_.clear();
}

}  // namespace lookup
