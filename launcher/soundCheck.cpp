#include "launcher/soundCheck.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <QMetaObject>
#include <atomic>

namespace quillet {

namespace {
// SDL_mixer's finished hook is a plain function; it reaches the one playing
// check through this pointer. Only one check exists per program.
std::atomic<SoundCheck*> listener{nullptr};
}  // namespace

SoundCheck::SoundCheck(QObject* parent) : QObject(parent) {}

SoundCheck::~SoundCheck() {
    shutdown();
}

void SoundCheck::channelFinished(int /*channel*/) {
    // Runs on SDL's audio thread (or inside a halt call): never touch the
    // window from here, hand the news to the window thread instead.
    SoundCheck* self = listener.load();
    if (self == nullptr) return;
    QMetaObject::invokeMethod(
        self, [self] { emit self->playbackFinished(); }, Qt::QueuedConnection);
}

bool SoundCheck::play(const std::string& path) {
    shutdown();
    // Keep Ctrl+C and SIGTERM ending the program rather than becoming SDL events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    sdlStarted_ = true;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) return false;
    audioOpen_ = true;
    chunk_ = Mix_LoadWAV(path.c_str());
    if (chunk_ == nullptr) return false;
    listener.store(this);
    Mix_ChannelFinished(&SoundCheck::channelFinished);
    if (Mix_PlayChannel(-1, chunk_, 0) < 0) {
        Mix_ChannelFinished(nullptr);
        listener.store(nullptr);
        return false;
    }
    return true;
}

void SoundCheck::shutdown() {
    if (audioOpen_) {
        // Unhooking takes the audio lock, so once it returns no finished call
        // is running or can start; halting below then reports nothing.
        listener.store(nullptr);
        Mix_ChannelFinished(nullptr);
        Mix_HaltChannel(-1);
        if (chunk_ != nullptr) Mix_FreeChunk(chunk_);
        chunk_ = nullptr;
        Mix_CloseAudio();
        audioOpen_ = false;
    }
    if (sdlStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        sdlStarted_ = false;
    }
}

}  // namespace quillet
