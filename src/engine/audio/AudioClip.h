#pragma once

#include <string>
#include <utility>

namespace Engine
{

// A sound or a piece of music, known by name; the audio backend holds the samples under that name.
// A default clip names nothing and plays nothing.
class AudioClip
{
public:
    AudioClip() = default;
    // lengthSeconds 0 means the length is not known.
    AudioClip(std::string name, float lengthSeconds) : _name(std::move(name)), _length(lengthSeconds) {}

    const std::string& Name() const { return _name; }
    // Seconds.
    float Length() const { return _length; }
    bool IsValid() const { return !_name.empty(); }

    friend bool operator==(const AudioClip&, const AudioClip&) = default;

private:
    std::string _name;
    float _length = 0.0f;
};

} // namespace Engine
