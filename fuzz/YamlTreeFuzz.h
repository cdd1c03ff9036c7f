#pragma once

#include <string_view>

// Reads the bytes as a bounded YAML tree. A tree that reads must keep its bounds however its
// aliases are followed (nodes, depth, UTF-8 texts) and hold what yaml-cpp's own loader makes of
// the same text. Any breach aborts; a text that does not read is fine.
void FuzzYamlTree(std::string_view bytes);
