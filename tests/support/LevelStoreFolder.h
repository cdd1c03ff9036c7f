#pragma once

#include <string>

namespace Testing
{

// The game's level store on a fresh temporary folder, for tests and benchmarks that show or play
// levels: the folder is made, given the saved pack (when one is passed; else the store starts
// from the built-in pack, as on a first start) and the store is set up on it. The folder goes
// away with the object, once the store has written what it had to.
//
// The one place that sets the store up for the view tests, the application's tests and the view
// benchmark.
class LevelStoreFolder
{
public:
    explicit LevelStoreFolder(const std::string& savedPackText = {});
    ~LevelStoreFolder();
    LevelStoreFolder(const LevelStoreFolder&) = delete;
    LevelStoreFolder& operator=(const LevelStoreFolder&) = delete;

    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

} // namespace Testing
