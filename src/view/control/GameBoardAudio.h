#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "view/control/GameClip.h"

namespace View::Control
{

class GameAudio;

// A board's way to the game's audio: it forwards both kinds of Play to the GameAudio on the object
// tagged "GameAudio" while it is enabled, so switching it off silences one board and nothing else.
class GameBoardAudio final : public Engine::Behaviour
{
public:
    explicit GameBoardAudio(Engine::SceneObject& owner) : Behaviour(owner) {}

    void Awake() override;

    void Play(GameClip clip, float delay, float volume, float startTime);
    void Play(MusicClip clip, float fadeTime, float delay, float volume, float startTime);

private:
    // The game's audio, found when this is awoken and again whenever it is missing then.
    GameAudio* Audio();

    Engine::ObjectId _gameAudioObject = Engine::NoObject;
    GameAudio* _gameAudio = nullptr;
    bool _warned = false;
};

} // namespace View::Control
