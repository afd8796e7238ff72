// The tests' look at a screenshot (grim -t ppm, binary PPM of 8-bit channels):
//   ppm_probe FILE pixel X Y                 the pixel's colour as RRGGBB
//   ppm_probe FILE box X0 Y0 X1 Y1 RRGGBB    the bounding box "L T R B" (R, B one past) of
//                                            the pixels in [X0,X1) x [Y0,Y1) of any other
//                                            colour, or "none"
//   ppm_probe FILE digest X0 Y0 X1 Y1        a digest of that area's pixels, to tell a change
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    uint32_t At(int x, int y) const {
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
        return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    }
};

bool Read(const char* path, Image& out) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int max = 0;
    in >> magic >> out.width >> out.height >> max;
    if (!in || magic != "P6" || max != 255 || out.width <= 0 || out.height <= 0) return false;
    in.get();
    out.rgb.resize(static_cast<size_t>(out.width) * out.height * 3);
    in.read(reinterpret_cast<char*>(out.rgb.data()), static_cast<std::streamsize>(out.rgb.size()));
    return static_cast<size_t>(in.gcount()) == out.rgb.size();
}

int Arg(char** argv, int i) { return std::atoi(argv[i]); }

}  // namespace

int main(int argc, char** argv) {
    Image image;
    if (argc < 3 || !Read(argv[1], image)) {
        std::fprintf(stderr, "ppm_probe: cannot read %s\n", argc > 1 ? argv[1] : "(nothing)");
        return 2;
    }
    std::string what = argv[2];
    auto clamp = [&](int v, int limit) { return v < 0 ? 0 : v > limit ? limit : v; };
    if (what == "pixel" && argc == 5) {
        int x = Arg(argv, 3), y = Arg(argv, 4);
        if (x < 0 || y < 0 || x >= image.width || y >= image.height) return 1;
        std::printf("%06X\n", image.At(x, y));
        return 0;
    }
    if ((what == "box" && argc == 8) || (what == "digest" && argc == 7)) {
        int x0 = clamp(Arg(argv, 3), image.width), y0 = clamp(Arg(argv, 4), image.height);
        int x1 = clamp(Arg(argv, 5), image.width), y1 = clamp(Arg(argv, 6), image.height);
        if (what == "digest") {
            uint64_t h = 1469598103934665603ull;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) h = (h ^ image.At(x, y)) * 1099511628211ull;
            std::printf("%016llx\n", static_cast<unsigned long long>(h));
            return 0;
        }
        uint32_t background = static_cast<uint32_t>(std::strtoul(argv[7], nullptr, 16));
        int l = x1, t = y1, r = x0, b = y0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (image.At(x, y) != background) {
                    if (x < l) l = x;
                    if (y < t) t = y;
                    if (x + 1 > r) r = x + 1;
                    if (y + 1 > b) b = y + 1;
                }
        if (r <= l) std::printf("none\n");
        else std::printf("%d %d %d %d\n", l, t, r, b);
        return 0;
    }
    std::fprintf(stderr, "ppm_probe: unknown request\n");
    return 2;
}
