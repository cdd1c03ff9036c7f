/*
 * Forwards a board's sound and music requests, while the behaviour is enabled, to the scene's
 * GameAudio, which Audio() finds by tag and keeps for later calls.
 */
#include "view/control/GameBoardAudio.h"

#include "engine/Log.h"
#include "engine/World.h"
#include "view/control/GameAudio.h"

namespace View::Control
{

void GameBoardAudio::Awake()
{
    static_cast<void>(Audio());
}

GameAudio* GameBoardAudio::Audio()
{
    // The id is looked up before the pointer is handed out, because the pointer alone can't tell
    // that its object has been destroyed; a dead one leads to a new search by tag.
    if (_gameAudio != nullptr && World().FindObject(_gameAudioObject) != nullptr)
        return _gameAudio;
    _gameAudio = nullptr;
    if (Engine::SceneObject* object = World().FindWithTag(GameAudio::Tag))
    {
        _gameAudio = object->GetComponent<GameAudio>();
        _gameAudioObject = object->Id();
    }
    return _gameAudio;
}

void GameBoardAudio::Play(GameClip clip, float delay, float volume, float startTime)
{
    if (!Enabled())
        return;
    if (GameAudio* audio = Audio())
        audio->Play(clip, delay, volume, startTime);
    else if (!_warned)
    {
        _warned = true;
        Engine::Log::Warning("Board audio: the scene has no game audio, the board plays silently");
    }
}

void GameBoardAudio::Play(MusicClip clip, float fadeTime, float delay, float volume, float startTime)
{
    if (!Enabled())
        return;
    if (GameAudio* audio = Audio())
        audio->Play(clip, fadeTime, delay, volume, startTime);
}

} // namespace View::Control
