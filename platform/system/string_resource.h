// The program's string resources: texts by number, kept as Qt resources
// ":/strings/<number>" of the program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

std::optional<std::string> load_string_resource(std::uint32_t id);
