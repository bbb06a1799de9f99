// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// Sound through ALSA's default device (which is PipeWire's or PulseAudio's
// on a desktop that runs one). ALSA's library is loaded when the first
// sound plays, not when the program starts: a program that never plays a
// sound holds none of it (some 300 kB resident), and a computer without it
// is told it has no sound output. The device is opened at once, without
// waiting for a busy one, so that a missing device is known when Play
// returns; a thread of the output's own then feeds it in short pieces,
// checking between them whether to stop.

#include "SoundDevice.h"

#include <alsa/asoundlib.h>
#include <dlfcn.h>

#include <atomic>
#include <thread>

namespace ombrix {

namespace {

constexpr unsigned kLatencyUs = 100000;       // the device's buffer
constexpr snd_pcm_uframes_t kPieceFrames = 882; // 20 ms at 44.1 kHz

// The calls of ALSA's that the output makes.
struct AlsaCalls {
    decltype(&snd_pcm_open) open = nullptr;
    decltype(&snd_pcm_nonblock) nonblock = nullptr;
    decltype(&snd_pcm_set_params) setParams = nullptr;
    decltype(&snd_pcm_writei) writei = nullptr;
    decltype(&snd_pcm_recover) recover = nullptr;
    decltype(&snd_pcm_drop) drop = nullptr;
    decltype(&snd_pcm_drain) drain = nullptr;
    decltype(&snd_pcm_close) close = nullptr;
};

template <typename Call>
bool resolve(void* library, const char* name, Call& call)
{
    call = reinterpret_cast<Call>(dlsym(library, name));
    return call != nullptr;
}

// ALSA's library, loaded on its first use and kept loaded (its own
// configuration, read once, stays with it).
class AlsaLibrary {
public:
    AlsaLibrary() = default;
    AlsaLibrary(const AlsaLibrary&) = delete;
    AlsaLibrary& operator=(const AlsaLibrary&) = delete;
    ~AlsaLibrary()
    {
        if (handle_)
            dlclose(handle_);
    }

    // The calls, or none where the library or one of them is missing.
    const AlsaCalls* Calls()
    {
        if (!tried_) {
            tried_ = true;
            handle_ = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
            AlsaCalls& c = calls_;
            ready_ = handle_ && resolve(handle_, "snd_pcm_open", c.open) &&
                     resolve(handle_, "snd_pcm_nonblock", c.nonblock) &&
                     resolve(handle_, "snd_pcm_set_params", c.setParams) &&
                     resolve(handle_, "snd_pcm_writei", c.writei) &&
                     resolve(handle_, "snd_pcm_recover", c.recover) && resolve(handle_, "snd_pcm_drop", c.drop) &&
                     resolve(handle_, "snd_pcm_drain", c.drain) && resolve(handle_, "snd_pcm_close", c.close);
        }
        return ready_ ? &calls_ : nullptr;
    }

private:
    void* handle_ = nullptr;
    bool tried_ = false;
    bool ready_ = false;
    AlsaCalls calls_;
};

class AlsaSound final : public SoundDevice {
public:
    ~AlsaSound() override { Stop(); }

    void Stop() override
    {
        if (feeder_.joinable()) {
            feeder_.request_stop();
            feeder_.join();
        }
    }

    bool Playing() const override { return playing_; }

protected:
    bool StartDevice(PcmBuffer pcm) override
    {
        const AlsaCalls* alsa = library_.Calls();
        if (!alsa)
            return false;
        snd_pcm_t* device = nullptr;
        if (alsa->open(&device, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
            return false;
        if (alsa->nonblock(device, 0) < 0 ||
            alsa->setParams(device, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, PcmBuffer::kChannels,
                            static_cast<unsigned>(pcm.sampleRate), 1, kLatencyUs) < 0) {
            alsa->close(device);
            return false;
        }
        playing_ = true;
        feeder_ = std::jthread([this, alsa, device, pcm = std::move(pcm)](std::stop_token stop) {
            Feed(*alsa, device, pcm, stop);
            playing_ = false;
        });
        return true;
    }

private:
    static void Feed(const AlsaCalls& alsa, snd_pcm_t* device, const PcmBuffer& pcm, const std::stop_token& stop)
    {
        const std::size_t frames = pcm.Frames();
        std::size_t done = 0;
        while (done < frames && !stop.stop_requested()) {
            const snd_pcm_uframes_t piece = std::min<snd_pcm_uframes_t>(kPieceFrames, frames - done);
            const snd_pcm_sframes_t written =
                alsa.writei(device, pcm.samples.data() + done * PcmBuffer::kChannels, piece);
            if (written >= 0)
                done += static_cast<std::size_t>(written);
            else if (alsa.recover(device, static_cast<int>(written), 1) < 0)
                break; // the device is gone
        }
        if (stop.stop_requested())
            alsa.drop(device);
        else
            alsa.drain(device);
        alsa.close(device);
    }

    AlsaLibrary library_;
    std::atomic<bool> playing_ = false;
    std::jthread feeder_; // last, so that it is stopped before the rest goes
};

} // namespace

std::unique_ptr<SoundOutput> SystemSound()
{
    return std::make_unique<AlsaSound>();
}

} // namespace ombrix
