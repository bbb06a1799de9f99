// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// Sound through ALSA's default device (which is PipeWire's or PulseAudio's
// on a desktop that runs one). The device is opened at once, without
// waiting for a busy one, so that a missing device is known when Play
// returns; a thread of the output's own then feeds it in short pieces,
// checking between them whether to stop.

#include "SoundDevice.h"

#include <alsa/asoundlib.h>

#include <atomic>
#include <thread>

namespace ombrix {

namespace {

constexpr unsigned kLatencyUs = 100000;       // the device's buffer
constexpr snd_pcm_uframes_t kPieceFrames = 882; // 20 ms at 44.1 kHz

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
        snd_pcm_t* device = nullptr;
        if (snd_pcm_open(&device, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0)
            return false;
        if (snd_pcm_nonblock(device, 0) < 0 ||
            snd_pcm_set_params(device, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, PcmBuffer::kChannels,
                               static_cast<unsigned>(pcm.sampleRate), 1, kLatencyUs) < 0) {
            snd_pcm_close(device);
            return false;
        }
        playing_ = true;
        feeder_ = std::jthread([this, device, pcm = std::move(pcm)](std::stop_token stop) {
            Feed(device, pcm, stop);
            playing_ = false;
        });
        return true;
    }

private:
    static void Feed(snd_pcm_t* device, const PcmBuffer& pcm, const std::stop_token& stop)
    {
        const std::size_t frames = pcm.Frames();
        std::size_t done = 0;
        while (done < frames && !stop.stop_requested()) {
            const snd_pcm_uframes_t piece = std::min<snd_pcm_uframes_t>(kPieceFrames, frames - done);
            const snd_pcm_sframes_t written =
                snd_pcm_writei(device, pcm.samples.data() + done * PcmBuffer::kChannels, piece);
            if (written >= 0)
                done += static_cast<std::size_t>(written);
            else if (snd_pcm_recover(device, static_cast<int>(written), 1) < 0)
                break; // the device is gone
        }
        if (stop.stop_requested())
            snd_pcm_drop(device);
        else
            snd_pcm_drain(device);
        snd_pcm_close(device);
    }

    std::atomic<bool> playing_ = false;
    std::jthread feeder_; // last, so that it is stopped before the rest goes
};

} // namespace

std::unique_ptr<SoundOutput> SystemSound()
{
    return std::make_unique<AlsaSound>();
}

} // namespace ombrix
