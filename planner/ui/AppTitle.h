// The application's title, set once at start-up before any window opens.
#pragma once

namespace km {

/// Names the application "Korvi Mavren" (message boxes take it as their
/// caption) without pinning a display name: under X11 Qt appends a display
/// name to every window's title, and the captions must read as given.
void SetApplicationTitle();

} // namespace km
