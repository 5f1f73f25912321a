// Named parameter values for one statement. Names are compared without regard to case; one
// name is one parameter. Part of platform/db.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/db/export.h"
#include "platform/db/value.h"

namespace db {

PALLETDB_EXPORT std::string foldName(std::string_view name);  // upper-cases ASCII letters

class PALLETDB_EXPORT Params {
  public:
    Params() = default;
    Params(std::initializer_list<std::pair<std::string, Value>> values);

    void set(std::string_view name, Value value) { values_[foldName(name)] = std::move(value); }
    // The value of a name, or nullptr when it was never set.
    const Value* find(std::string_view name) const;
    void clear() { values_.clear(); }
    const std::map<std::string, Value>& values() const { return values_; }

  private:
    std::map<std::string, Value> values_;  // by folded name
};

}  // namespace db
