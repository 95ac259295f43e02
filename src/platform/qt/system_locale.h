#pragma once

namespace strahlen {

// Hands the system locale's decimal separator, as Qt reads it, to the provider
// the labels use. Called at start and whenever Qt reports a locale change.
void readDecimalSeparatorFromSystem();

} // namespace strahlen
