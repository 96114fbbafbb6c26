// The maker's addresses for one test: a build may name none, so tests that
// need them (or need them missing) set their own and restore the build's.
#pragma once

#include "common/MakerAddresses.h"

namespace kmtest {

/// A complete set, each address telling which setting it came from.
inline km::MakerAddresses SampleAddresses()
{
    return { "https://www.maker.test", "www.maker.test", "support@maker.test", "comments@maker.test" };
}

/// Puts addresses in place for its lifetime.
class ScopedAddresses {
public:
    explicit ScopedAddresses(km::MakerAddresses addresses)
    {
        km::SetAddressesForTesting(std::move(addresses));
    }
    ~ScopedAddresses() { km::SetAddressesForTesting(std::nullopt); }
    ScopedAddresses(const ScopedAddresses&) = delete;
    ScopedAddresses& operator=(const ScopedAddresses&) = delete;
};

} // namespace kmtest
