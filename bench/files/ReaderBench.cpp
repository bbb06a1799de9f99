// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// "&Abrir" of a circuit file whose first value line is megabytes long, up to
// the error's message: the read, the stamp, the body and the conversion.
// Twice the line should cost twice the time.
#include "CircuitBody.h"
#include "IntText.h"
#include "UArquivo.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

using namespace ombrix;

namespace {

void BM_OpenFileWithAHugeLine(benchmark::State& state)
{
    const auto lineBytes = static_cast<std::size_t>(state.range(0));
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("ombrix-bench-" + std::to_string(getpid()) + ".obx1");
    std::ofstream(path, std::ios::binary)
        << "Kestrovan\r\nOMBRIX\r\nVersion 1.0\r\n24/12/2010\r\n\r\n"
        << std::string(lineBytes, '7') << "\r\n0\r\n0\r\n0\r\n1\r\n1\r\n1\r\n1\r\n\r\n";
    std::size_t messageBytes = 0;
    for (auto _ : state) {
        try {
            OpenCircuitFile(path.string(), [](std::size_t, std::int32_t) {});
        } catch (const EConvertError& e) {
            messageBytes = std::string(e.what()).size();
        }
        benchmark::DoNotOptimize(messageBytes);
    }
    std::filesystem::remove(path);
    state.counters["message_bytes"] = static_cast<double>(messageBytes);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(lineBytes));
}
BENCHMARK(BM_OpenFileWithAHugeLine)
    ->Arg(1 << 20)
    ->Arg(10 << 20)
    ->Arg(20 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
