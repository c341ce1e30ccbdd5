#pragma once
// The loaded scene as JSON (orrery --scene): the document's version, the
// engine's date and published properties under their own names, the planets
// with their satellites, the user-defined lines, the minor bodies with their
// element sets, the spacecraft file names, the window block and the
// description lines. Colours are integers ($00BBGGRR); reals carry the
// shortest text that reads back to the same extended value. Output is UTF-8.

#include <string>

#include "app/Document.h"
#include "engine/SolarSystem.h"

namespace kestrane {

// One JSON object followed by a line break.
std::string SceneJson(const TSolarSystem& engine, const TDocument& document, TDocumentVersion version);

// A JSON string literal of UTF-8 text; malformed UTF-8 becomes U+FFFD.
std::string JsonString(std::string_view text);
// A JSON number of an extended real in full precision; null when not finite.
std::string JsonNumber(Extended value);

}  // namespace kestrane
