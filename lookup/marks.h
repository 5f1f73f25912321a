// The marks of the multi-selection lookup (DESIGN section 2, lookup/), over rows that need not be
// in memory: what the user did to every row at once (mark all, unmark all, invert) is one rule
// applied to each row's own SEL, and a row ticked one by one is remembered by its key (the texts
// of its other columns), so a mark stays with its row when the statement runs again.
#pragma once

#include <QHash>
#include <QString>
#include <QVariant>
#include <array>

namespace lookup {

class Marks {
  public:
    // A SEL value as the marks see it: 0, 1, or anything else (null included).
    enum class Sel { Zero, One, Other };
    static Sel selOf(const QVariant& sel);

    // What the row's SEL now is, from the statement's SEL and the row's key.
    Sel effective(const QVariant& sel, const QString& key) const;
    bool marked(const QVariant& sel, const QString& key) const {
        return effective(sel, key) == Sel::One;
    }
    // Whether some row was ticked one by one (keys are needed to read the marks).
    bool anyTicked() const { return !ticked_.isEmpty(); }

    void tick(const QString& key, bool marked);
    void markAll();
    void unmarkAll();
    // 0 becomes 1, anything else 0.
    void invert();
    // Back to the statement's own SEL.
    void clear();

  private:
    // What each statement SEL (by Sel) has become.
    std::array<Sel, 3> rule_ = {Sel::Zero, Sel::One, Sel::Other};
    QHash<QString, bool> ticked_;
};

}  // namespace lookup
