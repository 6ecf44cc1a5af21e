// The help screen typesets the whole rules again at every page turn (every
// page is laid out, one is drawn): the cost of one turn with the real fonts.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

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

// The top-ten screen typesets its ten name and ten score cells at every
// opening and after a table is cleared: the cost of one refresh.
namespace {

void BM_TopTenRowsTypeset(benchmark::State& state) {
    auto text = plat::MakeSdlText();
    ResetGraphics(text.get());
    const TextStyle style = TextStyle::Make(0x000037, 0xA4A4FC, 0, 14, "Arial");
    std::vector<std::unique_ptr<AClipText>> names, scores;
    for (int i = 0; i < 10; ++i) {
        names.push_back(std::make_unique<AClipText>(&style, 0, 0, 300, 36));
        scores.push_back(std::make_unique<AClipText>(&style, 0, 0, 190, 36));
    }
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) {
            names[i]->Clear();
            names[i]->style = style;
            names[i]->Write("Quark Master " + std::to_string(i) + " \n ", AClipText::kLinesLeft, 0);
            scores[i]->Clear();
            scores[i]->style = style;
            scores[i]->Write("   " + std::to_string(18432 - i * 1000) + " \n", AClipText::kCenter, 0);
        }
        benchmark::DoNotOptimize(names[9]->frames.size());
    }
    ResetGraphics(nullptr);
}
BENCHMARK(BM_TopTenRowsTypeset)->Unit(benchmark::kMillisecond);

}  // namespace
