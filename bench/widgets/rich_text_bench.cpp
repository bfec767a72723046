// The help screen's page of rich text: laid out, drawn, and both, as the screen builds it,
// against the reference of clearing the page once.
#include <benchmark/benchmark.h>

#include "screens/help_text.h"
#include "widgets/AScrollText.h"

namespace {

using namespace rubello;

constexpr int ScreenColour = 0xF9E1D6;

AScrollText EmptyPage() {
    const FontStyle style = HelpTextStyle(ScreenColour);
    return AScrollText(&style, HelpTextX, HelpTextY, HelpTextWidth, HelpTextHeight, "");
}

void BM_LayoutAndDraw(benchmark::State& state) {
    const FontStyle style = HelpTextStyle(ScreenColour);
    for (auto _ : state) {
        AScrollText page(&style, HelpTextX, HelpTextY, HelpTextWidth, HelpTextHeight, HelpText);
        benchmark::DoNotOptimize(page.lines.data());
    }
}
BENCHMARK(BM_LayoutAndDraw)->Unit(benchmark::kMicrosecond);

void BM_Layout(benchmark::State& state) {
    AScrollText page = EmptyPage();
    for (auto _ : state) {
        page.Layout(HelpText, AlignLeft);
        benchmark::DoNotOptimize(page.lines.data());
    }
}
BENCHMARK(BM_Layout)->Unit(benchmark::kMicrosecond);

void BM_Draw(benchmark::State& state) {
    AScrollText page = EmptyPage();
    page.Layout(HelpText, AlignLeft);
    for (auto _ : state) {
        page.Draw();
        benchmark::DoNotOptimize(page.canvas->PixelAddress());
    }
}
BENCHMARK(BM_Draw)->Unit(benchmark::kMicrosecond);

// Reference: filling the page with its background, the first thing every drawing does.
void BM_ReferenceClearPage(benchmark::State& state) {
    AScrollText page = EmptyPage();
    for (auto _ : state) {
        page.canvas->Fill();
        benchmark::DoNotOptimize(page.canvas->PixelAddress());
    }
}
BENCHMARK(BM_ReferenceClearPage)->Unit(benchmark::kMicrosecond);

}  // namespace
