/*
 * Returns the build-time addresses unless a test has set an override, which Addresses() checks on
 * every call, so clearing it restores the built ones at once.
 */
#include "common/MakerAddresses.h"

#include "BuildSettings.h"

namespace km {

namespace {
    std::optional<MakerAddresses>& Override()
    {
        static std::optional<MakerAddresses> addresses;
        return addresses;
    }
} // namespace

const MakerAddresses& Addresses()
{
    static const MakerAddresses built {
        build::WebAddress,
        build::WebHost,
        build::ContactEmail,
        build::CommentsEmail,
    };
    if (const auto& o = Override())
        return *o;
    return built;
}

void SetAddressesForTesting(std::optional<MakerAddresses> addresses)
{
    Override() = std::move(addresses);
}

} // namespace km
