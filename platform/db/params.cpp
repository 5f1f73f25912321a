// Named parameter values, names compared without regard to case.
#include "platform/db/params.h"

namespace db {

std::string foldName(std::string_view name) {
    std::string out(name);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

Params::Params(std::initializer_list<std::pair<std::string, Value>> values) {
    for (const auto& [name, value] : values) set(name, value);
}

const Value* Params::find(std::string_view name) const {
    auto it = values_.find(foldName(name));
    return it == values_.end() ? nullptr : &it->second;
}

}  // namespace db
