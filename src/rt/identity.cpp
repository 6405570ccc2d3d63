#include "rt/identity.hpp"

#include <utility>

namespace rt {
namespace {

Identity& current() {
    static Identity identity;
    return identity;
}

}  // namespace

void setIdentity(Identity identity) { current() = std::move(identity); }

const Identity& identity() { return current(); }

}  // namespace rt
