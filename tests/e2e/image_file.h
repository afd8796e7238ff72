// End-to-end tests: screen images as files: writing PPM, reading PPM and PNG (8-bit RGB, RGBA
// or palette, not interlaced), and describing how two images differ.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0x00RRGGBB, rows top first
};

bool WritePpm(const std::string& path, const Image& image);
bool ReadImage(const std::string& path, Image& out, std::string& error);
// Empty when equal; else the sizes or the first differing pixel and how many differ.
std::string Difference(const Image& screen, const Image& expected);
