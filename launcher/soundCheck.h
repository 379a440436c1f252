// The sound player of the check: plays one wave file through SDL2_mixer and
// reports the end of its playback on the window thread.
#pragma once

#include <QObject>
#include <string>

struct Mix_Chunk;

namespace quillet {

class SoundCheck : public QObject {
    Q_OBJECT
  public:
    explicit SoundCheck(QObject* parent = nullptr);
    ~SoundCheck() override;

    // Starts playing `path`. A missing file or a device that does not open
    // simply never reports an end; false tells why nothing started.
    bool play(const std::string& path);

    // Stops playback and releases the audio device; no report comes after it.
    void shutdown();

  signals:
    // Queued from the audio thread; arrives through the window event loop.
    void playbackFinished();

  private:
    static void channelFinished(int channel);

    bool sdlStarted_ = false;
    bool audioOpen_ = false;
    Mix_Chunk* chunk_ = nullptr;
};

}  // namespace quillet
