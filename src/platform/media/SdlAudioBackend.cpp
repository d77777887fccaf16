// The sound-device backend over SDL2_mixer. Clips are decoded to device-format chunks when a
// voice first needs them and freed when no voice uses them. Each voice holds one mixer
// channel; the main thread polls the channels once a frame (no callbacks from the audio
// thread). Positions follow the virtual clock, as in the silent backend, since mixer chunks
// cannot be asked where they are. A voice started mid-clip plays the rest of the clip as a
// view into the decoded buffer and, when it loops, the whole clip from then on.

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <map>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/media/AudioBackend.h"

namespace engine {
namespace {

constexpr int kChannels = 32;
constexpr std::int64_t kMicrosPerSecond = 1'000'000;

struct ChunkDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
using ChunkPtr = std::unique_ptr<Mix_Chunk, ChunkDeleter>;

class SdlAudioBackend final : public AudioBackend {
public:
    SdlAudioBackend(int deviceRate, int bytesPerFrame)
        : deviceRate_(deviceRate), bytesPerFrame_(bytesPerFrame) {}

    ~SdlAudioBackend() override {
        Mix_HaltChannel(-1);
        voices_.clear();
        decoded_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool start(AudioVoiceId id, const AudioVoiceStart& start) override {
        if (!start.clip || !start.clip->playable()) return false;
        Mix_Chunk* whole = decode(*start.clip);
        if (!whole) return false;
        Voice voice{id, -1, start.clip, whole, {}, start.loop, 0, 0, Time::frameCount()};
        voice.baseFrame = std::clamp<std::int64_t>(start.startFrame, 0, start.clip->samples() - 1);
        if (!begin(voice)) {
            release(*start.clip);
            return false;
        }
        Mix_Volume(voice.channel, mixerVolume(start.gain));
        voices_.push_back(std::move(voice));
        return true;
    }

    void stop(AudioVoiceId id) override {
        const auto it = std::find_if(voices_.begin(), voices_.end(),
                                     [id](const Voice& v) { return v.id == id; });
        if (it == voices_.end()) return;
        if (it->channel >= 0) Mix_HaltChannel(it->channel);  // -1 would halt every channel
        const std::shared_ptr<const AudioClip> clip = it->clip;
        voices_.erase(it);
        release(*clip);
    }

    void setGain(AudioVoiceId id, float gain) override {
        Voice* v = find(id);
        if (v && v->channel >= 0) Mix_Volume(v->channel, mixerVolume(gain));
    }

    void setLoop(AudioVoiceId id, bool loop) override {
        Voice* v = find(id);
        if (!v || v->loop == loop) return;
        v->loop = loop;
        restartAt(*v, position(id));  // a playing channel's loop count is fixed
    }

    void seek(AudioVoiceId id, std::int64_t frame) override {
        if (Voice* v = find(id))
            restartAt(*v, std::clamp<std::int64_t>(frame, 0, v->clip->samples() - 1));
    }

    std::int64_t position(AudioVoiceId id) const override {
        const Voice* v = const_cast<SdlAudioBackend*>(this)->find(id);
        if (!v) return 0;
        const std::int64_t at =
            v->baseFrame + v->baseMicros * v->clip->frequency() / kMicrosPerSecond;
        return v->loop ? at % v->clip->samples() : std::min(at, v->clip->samples());
    }

    void update(std::int64_t deltaMicros, std::vector<AudioVoiceId>& ended) override {
        const std::int64_t frame = Time::frameCount();
        std::vector<AudioVoiceId> finished;
        for (Voice& v : voices_) {
            if (v.startedInFrame != frame) v.baseMicros += std::max<std::int64_t>(deltaMicros, 0);
            if (v.channel < 0) {  // a restart found no channel
                finished.push_back(v.id);
                continue;
            }
            if (Mix_Playing(v.channel)) continue;
            if (v.loop && v.view) {  // the rest of the clip is done: loop the whole of it
                v.view.reset();
                v.baseFrame = 0;
                v.baseMicros = 0;
                if (Mix_PlayChannel(v.channel, v.whole, -1) >= 0) continue;
            }
            finished.push_back(v.id);
        }
        for (const AudioVoiceId id : finished) {
            stop(id);
            ended.push_back(id);
        }
    }

private:
    struct Voice {
        AudioVoiceId id;
        int channel;
        std::shared_ptr<const AudioClip> clip;
        Mix_Chunk* whole;  // owned by decoded_
        std::unique_ptr<Mix_Chunk>
            view;  // the rest of `whole` after a mid-clip start; owns no samples
        bool loop;
        std::int64_t baseFrame;
        std::int64_t baseMicros;
        std::int64_t startedInFrame;
    };
    struct Decoded {
        ChunkPtr chunk;
        int users = 0;
    };

    static int mixerVolume(float gain) {
        return static_cast<int>(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
    }

    Voice* find(AudioVoiceId id) {
        for (Voice& v : voices_) {
            if (v.id == id) return &v;
        }
        return nullptr;
    }

    Mix_Chunk* decode(const AudioClip& clip) {
        Decoded& entry = decoded_[&clip];
        if (!entry.chunk) {
            const auto bytes = clip.fileBytes();
            SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
            entry.chunk.reset(source ? Mix_LoadWAV_RW(source, 1) : nullptr);
            if (!entry.chunk) {
                log::error("audio clip ", clip.path(), " cannot be decoded: ", Mix_GetError());
                decoded_.erase(&clip);
                return nullptr;
            }
        }
        ++entry.users;
        return entry.chunk.get();
    }

    void release(const AudioClip& clip) {
        const auto it = decoded_.find(&clip);
        if (it != decoded_.end() && --it->second.users <= 0) decoded_.erase(it);
    }

    // Plays the voice from baseFrame on a free channel (or its own).
    bool begin(Voice& voice) {
        Mix_Chunk* chunk = voice.whole;
        voice.view.reset();
        if (voice.baseFrame > 0) {
            const std::int64_t deviceFrame =
                voice.baseFrame * deviceRate_ / voice.clip->frequency();
            const std::uint64_t offset = static_cast<std::uint64_t>(deviceFrame) *
                                         static_cast<std::uint64_t>(bytesPerFrame_);
            if (offset < voice.whole->alen) {
                voice.view = std::make_unique<Mix_Chunk>(*voice.whole);
                voice.view->allocated = 0;
                voice.view->abuf += offset;
                voice.view->alen -= static_cast<Uint32>(offset);
                chunk = voice.view.get();
            }
        }
        const int loops = voice.loop && !voice.view ? -1 : 0;
        voice.channel = Mix_PlayChannel(voice.channel, chunk, loops);
        if (voice.channel < 0)
            log::error("audio clip ", voice.clip->path(), ": no free mixer channel");
        return voice.channel >= 0;
    }

    void restartAt(Voice& voice, std::int64_t frame) {
        if (voice.channel >= 0) Mix_HaltChannel(voice.channel);
        voice.baseFrame = frame;
        voice.baseMicros = 0;
        begin(voice);  // on failure the channel is -1 and the voice ends at the next update
    }

    int deviceRate_;
    int bytesPerFrame_;
    std::vector<Voice> voices_;
    std::map<const AudioClip*, Decoded> decoded_;  // voices hold their clips, so keys stay live
};

}  // namespace

bool audio::openAudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log::warn("no audio device (", SDL_GetError(), "); audio stays silent");
        return false;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 2048) != 0) {
        log::warn("audio device does not open (", Mix_GetError(), "); audio stays silent");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_Init(MIX_INIT_OGG);
    Mix_AllocateChannels(kChannels);
    int rate = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    const int bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    setBackend(std::make_unique<SdlAudioBackend>(rate, bytesPerFrame));
    return true;
}

}  // namespace engine
