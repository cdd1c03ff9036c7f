#pragma once

#include <string_view>

// Reads the bytes as a level pack. What reads must write and read back to the same pack, and
// every level that builds is played for a few pulls and pushes chosen by the bytes. Any breach of
// these rules aborts; a document that does not read is fine.
void FuzzLevelPack(std::string_view bytes);
