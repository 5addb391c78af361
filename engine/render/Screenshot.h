#pragma once

#include <string>

#include "engine/render/PixelImage.h"

namespace engine {

// Writes an image as a PNG file (through SDL2_image); false with a reason on failure.
bool SavePng(const PixelImage& image, const std::string& path, std::string& error);
// Reads a PNG back (tests compare pixels).
bool LoadPng(const std::string& path, PixelImage& out, std::string& error);

}  // namespace engine
