#pragma once

namespace engine {

class ComponentRegistry;

// Registers the widget components and their fields, so templates can build screens:
// RectTransform, Canvas, CanvasGroup, Image, Text, Button, ScrollRect, InputField, RectMask2D,
// GridLayoutGroup, ContentSizeFitter.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace engine
