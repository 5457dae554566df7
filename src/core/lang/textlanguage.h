// Tells the language a text is written in, from its script or, for texts in
// Latin letters, from its commonest short words. Modules do not say their
// language; reading aloud uses this to pick a voice for a version.
#pragma once

#include <string>
#include <vector>

namespace vbl {

// The ISO 639-1 code ("en", "es", "el", ...) of the language of `texts`
// (UTF-8), or "" when they do not show one clearly.
std::string GuessTextLanguage(const std::vector<std::string>& texts);

}  // namespace vbl
