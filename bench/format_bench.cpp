// Throughput of the picture formatter on the money picture the calculators
// use for every amount they show.
#include <benchmark/benchmark.h>

#include <string>

#include "format/format.h"

namespace {

// The value steps through i = 0…9999, then wraps to -9999 and climbs again. The money picture
// therefore sees negative and positive amounts up to 9999 × 1234.567 ≈ 12.3 million, rather than a
// single repeated value.
void BM_FormatUsingMoney(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        const double value = static_cast<double>(i) * 1234.567;
        std::string text = kestro::FormatUsing("##########,.##", value);
        benchmark::DoNotOptimize(text);
        i = i == 9999 ? -9999 : i + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FormatUsingMoney);

// Each call formats four values into one line, so items processed counts four per iteration. The
// last value is the interest, principal × 2.5 × 7.25 % = principal × 0.18125.
void BM_PrintUsingInterestLine(benchmark::State& state) {
    int i = 1;
    for (auto _ : state) {
        const double principal = static_cast<double>(i) * 1000.25;
        std::string text =
            kestro::PrintUsing(" ##########,.## * ##.## * ##.##% = #########,.## (Int.)",
                               {principal, 2.5, 7.25, principal * 0.18125});
        benchmark::DoNotOptimize(text);
        i = i == 5000 ? 1 : i + 1;
    }
    state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_PrintUsingInterestLine);

// Dividing i by 7 gives values like 0.142857…, so the text carries a full run of digits; i cycles
// from 1 to 100000.
void BM_PlainNumberText(benchmark::State& state) {
    int i = 1;
    for (auto _ : state) {
        std::string text = kestro::PlainNumberText(static_cast<double>(i) / 7.0);
        benchmark::DoNotOptimize(text);
        i = i == 100000 ? 1 : i + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlainNumberText);

}  // namespace
