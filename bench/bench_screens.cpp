// The help screen typesets the whole rules again at every page turn (every
// page is laid out, one is drawn): the cost of one turn with the real fonts.
#include <benchmark/benchmark.h>

#include "graphics/graphics_state.h"
#include "platform/sdl/sdl_backends.h"
#include "screens/clip_text.h"
#include "screens/help_wnd.h"

namespace {

void BM_HelpPageTypeset(benchmark::State& state) {
    auto text = plat::MakeSdlText();
    ResetGraphics(text.get());
    const TextStyle style = TextStyle::Make(0x00009B, 0xA4A4FC, 0, 11, "Arial");
    AClipText page(&style, 20, 65, 480, 390);
    for (auto _ : state) {
        page.Clear();
        page.style = style;
        page.Write(HelpText(), AClipText::kJustify, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(page.pageCount);
    }
    ResetGraphics(nullptr);
}
BENCHMARK(BM_HelpPageTypeset)->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
