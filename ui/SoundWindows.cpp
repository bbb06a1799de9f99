// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// Sound through Windows's waveOut calls on the default device (the wave
// mapper): the whole buffer is handed to the device in one block, which
// plays it by itself; the output keeps the samples until it is stopped or
// given the next sound.

#include "SoundDevice.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <mmsystem.h>

namespace ombrix {

namespace {

class WaveOutSound final : public SoundDevice {
public:
    ~WaveOutSound() override { Stop(); }

    void Stop() override
    {
        if (!device_)
            return;
        waveOutReset(device_); // marks the block done
        waveOutUnprepareHeader(device_, &header_, sizeof header_);
        waveOutClose(device_);
        device_ = nullptr;
    }

    bool Playing() const override
    {
        // The device sets the flag when it has played the block.
        return device_ && (static_cast<volatile const DWORD&>(header_.dwFlags) & WHDR_DONE) == 0;
    }

protected:
    bool StartDevice(PcmBuffer pcm) override
    {
        WAVEFORMATEX format{};
        format.wFormatTag = WAVE_FORMAT_PCM;
        format.nChannels = PcmBuffer::kChannels;
        format.nSamplesPerSec = static_cast<DWORD>(pcm.sampleRate);
        format.wBitsPerSample = 16;
        format.nBlockAlign = static_cast<WORD>(format.nChannels * format.wBitsPerSample / 8);
        format.nAvgBytesPerSec = format.nSamplesPerSec * format.nBlockAlign;
        if (waveOutOpen(&device_, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
            device_ = nullptr;
            return false;
        }
        pcm_ = std::move(pcm);
        header_ = WAVEHDR{};
        header_.lpData = reinterpret_cast<LPSTR>(pcm_.samples.data());
        header_.dwBufferLength = static_cast<DWORD>(pcm_.samples.size() * sizeof(pcm_.samples[0]));
        if (waveOutPrepareHeader(device_, &header_, sizeof header_) != MMSYSERR_NOERROR) {
            waveOutClose(device_);
            device_ = nullptr;
            return false;
        }
        if (waveOutWrite(device_, &header_, sizeof header_) != MMSYSERR_NOERROR) {
            Stop();
            return false;
        }
        return true;
    }

private:
    HWAVEOUT device_ = nullptr;
    WAVEHDR header_{};
    PcmBuffer pcm_;
};

} // namespace

std::unique_ptr<SoundOutput> SystemSound()
{
    return std::make_unique<WaveOutSound>();
}

} // namespace ombrix
