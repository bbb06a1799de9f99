// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2009-2026 Equipe Kestrovan de Ensino <contato@kestrovan.com.br>

// The error box for a value line megabytes long, up to its laid-out size:
// the conversion's message, the box's text and the box's layout, where the
// time goes when a whole line is shown.
#include "Application.h"
#include "IntText.h"
#include "Platform.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace ombrix;

namespace {

void BM_ErrorBoxForAHugeLine(benchmark::State& state)
{
    const std::string line(static_cast<std::size_t>(state.range(0)), '7');
    for (auto _ : state) {
        QString message;
        try {
            StrToInt(line);
        } catch (const EConvertError& e) {
            message = QString::fromUtf8(e.what());
        }
        const std::unique_ptr<QMessageBox> box(
            NewErrorBox(QString::fromUtf16(kApplicationTitle), ErrorReport::BoxText(message)));
        benchmark::DoNotOptimize(box->sizeHint());
    }
}
BENCHMARK(BM_ErrorBoxForAHugeLine)
    ->Arg(1 << 10)
    ->Arg(1 << 20)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
