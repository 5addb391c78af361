#pragma once

#include <memory>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/math/Math.h"
#include "engine/core/ObjectHandle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class UiEventSystem;
class UiNavigation;

// The widget layer's part of the frame loop: keeps the enabled root canvases, runs the layout
// (grids, size fitters), re-checks what the pointers are over at the start of each frame, and at
// render time flattens every canvas into a draw list for the painter. Add it to the runtime before
// screens are built: canvases join it when they are enabled.
class UiSystem : public FrameSystem {
public:
    static constexpr Vector2 DEFAULT_SCREEN_SIZE{1920, 1080};

    // One entry of the flattened widget tree, in painting order.
    struct Element {
        enum class Kind { Graphic, PushClip, PopClip };
        Kind kind = Kind::Graphic;
        Graphic* graphic = nullptr;
        UiPaintContext where;  // alpha and placement of the graphic
        bool blocksRaycasts = true;
        bool clipped = false;
        UiRect clip;  // screen clip in force for this entry (the new clip for PushClip)
    };

    UiSystem();
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The screen the canvases fill, in virtual pixels.
    Vector2 screenSize() const { return screenSize_; }
    void SetScreenSize(Vector2 size) { screenSize_ = size; }
    // Not owned; null paints nothing (the draw list is still built).
    void SetPainter(IUiPainter* painter) { painter_ = painter; }

    UiEventSystem& events() { return *events_; }
    // Keyboard and pad focus; fed from the runtime's input at the start of every frame.
    UiNavigation& navigation() { return *navigation_; }

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    // The enabled root canvases, back to front.
    std::vector<Canvas*> RootCanvases() const;

    // Applies grids and size fitters on every canvas.
    void UpdateLayout();
    std::vector<Element> CollectElements() const;
    // Lays out and fills `list` with the commands of every canvas, back to front.
    void BuildDrawList(UiDrawList& list);
    // The topmost graphic that catches the pointer at a screen point, or null.
    Graphic* Raycast(Vector2 screen);
    // The list built by the last render.
    const UiDrawList& drawList() const { return drawList_; }

    void BeginFrame(Runtime&) override;
    void Render(Runtime&) override;

private:
    struct Entry {
        Handle<Canvas> canvas;
        long long serial = 0;
    };
    Vector2 screenSize_ = DEFAULT_SCREEN_SIZE;
    IUiPainter* painter_ = nullptr;
    std::unique_ptr<UiEventSystem> events_;
    std::unique_ptr<UiNavigation> navigation_;
    std::vector<Entry> canvases_;
    long long nextSerial_ = 0;
    UiDrawList drawList_;
};

}  // namespace engine
