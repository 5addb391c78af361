#pragma once

#include <string>

#include "engine/render/Image.h"

namespace engine {

// Writes an image as a PNG file (through SDL2_image); false with a reason on failure.
bool SavePng(const Image& image, const std::string& path, std::string& error);
// Reads a PNG back (tests compare pixels).
bool LoadPng(const std::string& path, Image& out, std::string& error);

}  // namespace engine
