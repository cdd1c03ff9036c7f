#pragma once

#include "view/control/AnalyticsService.h"

#include <chrono>
#include <string>
#include <string_view>

namespace View::Control::AnalyticsJson
{

// One analytics event as one line of JSON, ending in "\n":
//     {"time":"2026-05-04T12:00:00.250Z","event":NAME,"parameters":{NAME:VALUE,...}}
// The time is UTC to the millisecond. Parameters keep their order. Texts are JSON strings: quotes,
// backslashes and control characters escaped, valid UTF-8 passed through as it is, and each byte of
// invalid UTF-8 replaced by U+FFFD, so every line is valid JSON. Integers are written exactly;
// doubles in the shortest form that reads back to the same double, and as null when not finite.
std::string Line(std::chrono::system_clock::time_point time, std::string_view event,
                 const AnalyticsParameters& parameters);

// Appends text as a JSON string, with its quotes.
void AppendString(std::string& out, std::string_view text);
// Appends the value as JSON.
void AppendValue(std::string& out, const AnalyticsValue& value);
// "YYYY-MM-DDTHH:MM:SS.mmmZ".
std::string Timestamp(std::chrono::system_clock::time_point time);

} // namespace View::Control::AnalyticsJson
