// The maker's web and e-mail addresses, fixed when the program is built. A
// build that names none leaves them empty, and then no window or printout
// shows an address at all.
#pragma once

#include <optional>
#include <string>

namespace km {

struct MakerAddresses {
    std::string WebAddress; // home page; the help page is its "help/"
    std::string WebHost; // the site's host name as the About box shows it
    std::string ContactEmail; // technical support
    std::string CommentsEmail; // comments and suggestions
    bool operator==(const MakerAddresses&) const = default;
};

/// The addresses this program was built with, or those set for a test.
const MakerAddresses& Addresses();
/// Replaces the built-in addresses (tests); std::nullopt restores them.
void SetAddressesForTesting(std::optional<MakerAddresses> addresses);

} // namespace km
