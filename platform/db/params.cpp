// Named parameter values, names compared without regard to case.
#include "platform/db/params.h"

#include "platform/db/unicode.h"

namespace db {

std::string foldName(std::string_view name) {
    return upperAscii(name);
}

Params::Params(std::initializer_list<std::pair<std::string, Value>> values) {
    for (const auto& [name, value] : values) set(name, value);
}

const Value* Params::find(std::string_view name) const {
    auto it = values_.find(foldName(name));
    return it == values_.end() ? nullptr : &it->second;
}

}  // namespace db
