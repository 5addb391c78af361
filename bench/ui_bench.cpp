/*
 * Measures two costs of a large UI screen with Google Benchmark: building its draw list, and
 * handling the moves of a held touch. Each benchmark builds its own screen before the timed loop,
 * so creating the 809 objects is not counted. Both then call the same UiSystem directly, without
 * stepping the runtime.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiSystem.h"

using namespace engine;

namespace {

// A level map: a scroll view over a grid of 160 level buttons, each with an icon, a number and
// three stars, under a canvas with a few HUD widgets.
struct MapScreen {
    // Declared before the runtime so that it is destroyed after it, because the constructor hands
    // this system to the runtime.
    UiSystem ui;
    Runtime runtime;

    MapScreen() {
        runtime.AddSystem(ui);
        GameObject& canvas = runtime.CreateObject("Canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        GameObject& view = Rect("View", canvas, {1800, 900});
        view.AddComponent<Image>();
        view.AddComponent<RectMask2D>();
        GameObject& content = Rect("Content", view, {100, 900});
        auto* contentRect = content.GetComponent<RectTransform>();
        contentRect->anchorMin = contentRect->anchorMax = contentRect->pivot = {0, 0.5f};
        auto& grid = content.AddComponent<GridLayoutGroup>();
        grid.cellSize = {200, 200};
        grid.spacing = {40, 40};
        grid.constraint = GridLayoutGroup::Constraint::FixedRowCount;
        // With three rows, 160 buttons need 54 columns, since 53 columns hold only 159.
        grid.constraintCount = 3;
        auto& scroll = view.AddComponent<ScrollRect>();
        scroll.content = contentRect;
        for (int i = 0; i < 160; ++i) {
            GameObject& button = Rect("Level" + std::to_string(i), content, {200, 200});
            button.AddComponent<Image>().sprite = "level_icon";
            button.AddComponent<Button>();
            // Object names count from 0 and labels from 1, so "Level0" shows "1".
            Rect("Number", button, {120, 60}).AddComponent<Text>().text = std::to_string(i + 1);
            for (int s = 0; s < 3; ++s) Rect("Star", button, {50, 50}).AddComponent<Image>().sprite = "star";
        }
        for (int i = 0; i < 6; ++i) Rect("Hud", canvas, {150, 150}).AddComponent<Image>();
    }
    GameObject& Rect(const std::string& name, GameObject& parent, Vector2 size) {
        GameObject& o = runtime.CreateObject(name, &parent.transform());
        o.AddComponent<RectTransform>().sizeDelta = size;
        return o;
    }
};

void BM_UiDrawListOfALevelMap(benchmark::State& state) {
    MapScreen screen;
    UiDrawList list;
    for (auto _ : state) {
        screen.ui.BuildDrawList(list);
        benchmark::DoNotOptimize(list.commands.data());
    }
    state.counters["commands"] = static_cast<double>(list.commands.size());
}
BENCHMARK(BM_UiDrawListOfALevelMap);

void BM_UiTouchMoveOverALevelMap(benchmark::State& state) {
    MapScreen screen;
    // The press comes before the loop and no release follows, so every timed move belongs to the
    // same held touch.
    screen.ui.events().PointerDown(0, {700, 540}, true);
    float x = 700;
    for (auto _ : state) {
        // Steps by 7 from 700 up to 1204, then jumps back to 700. The touch cycles through 73
        // positions, and every call reports a changed one.
        x = x > 1200 ? 700 : x + 7;
        screen.ui.events().PointerMoved(0, {x, 540}, true);
    }
}
BENCHMARK(BM_UiTouchMoveOverALevelMap);

}  // namespace
