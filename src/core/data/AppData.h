#pragma once

#include <string>

namespace Core::Data::AppData
{

// The folder that holds the player's files: $TARVEX_DATA_DIR when set, else
// $XDG_DATA_HOME/tarvex, else ~/.local/share/tarvex. Created when missing (a folder that cannot
// be created is logged; the saves that follow fail and are logged as well). No trailing slash.
std::string DataFolder();

} // namespace Core::Data::AppData
