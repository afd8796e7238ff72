// PNG writing: a Surface as an 8-bit-per-channel truecolour PNG (RGB, or RGBA with every pixel
// opaque). Chunks and their CRCs are written here; zlib does the deflate.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/surface.h"

namespace platform {

enum class PngFormat { Rgb24, Rgba32 };

// The PNG file's bytes; empty for an empty surface or when compression fails.
std::vector<uint8_t> EncodePng(const Surface& pixels, PngFormat format = PngFormat::Rgb24);

// An RGBA PNG whose alpha is `alpha` (one byte a pixel, row 0 first: 0 transparent, 255 opaque);
// empty when the sizes differ.
std::vector<uint8_t> EncodePngWithAlpha(const Surface& pixels, const std::vector<uint8_t>& alpha);

// Writes the PNG to `path` (through a temporary file, so a failed write leaves no half file).
// False with `error` set to a sentence naming the file.
bool WritePng(const std::string& path, const Surface& pixels, std::string& error, PngFormat format = PngFormat::Rgb24);

// Writes already encoded PNG bytes to `path` in the same way.
bool WritePngBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);

// The CRC-32 of PNG chunks (ISO 3309 polynomial, as zlib's crc32).
uint32_t PngCrc(const uint8_t* data, size_t size, uint32_t crc = 0);

}  // namespace platform
